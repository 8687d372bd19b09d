// MThreadPool: worker threads that, together with the thread that asks, run the tasks of one
// parallel region at a time. Tasks are taken in creation order from a shared counter, so a
// region of many small tasks balances itself over the threads.
#include <maya/MThreadPool.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "host/Threads.h"

struct ThreadTask {
    MThreadFunc func;
    void* data;
};

OPENMAYA_MAJOR_NAMESPACE_OPEN

class MThreadRootTask {
public:
    std::vector<ThreadTask> tasks;
};

OPENMAYA_NAMESPACE_CLOSE

namespace host::threads {
namespace {

thread_local bool tInsideTask = false;

void runTask(const ThreadTask& task) {
    tInsideTask = true;
    task.func(task.data);
    tInsideTask = false;
}

// One region's tasks as the threads share them: a late worker that wakes after the region
// ended keeps the job alive and finds nothing left to take.
struct Job {
    std::vector<ThreadTask> tasks;
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> remaining{0};
};

// The pool's threads. run() hands them a job and takes its tasks itself too; it returns when
// every task has finished, without waiting for workers that found nothing to do.
class Workers {
public:
    explicit Workers(int count) {
        for (int i = 0; i < count; ++i) threads_.emplace_back([this] { loop(); });
    }
    ~Workers() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    int size() const { return static_cast<int>(threads_.size()); }

    void run(const std::vector<ThreadTask>& tasks) {
        auto job = std::make_shared<Job>();
        job->tasks = tasks;
        job->remaining.store(tasks.size());
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            job_ = job;
            ++generation_;
        }
        wake_.notify_all();
        drain(*job);
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [&] { return job->remaining.load() == 0; });
        job_.reset();
    }

private:
    void loop() {
        std::unique_lock<std::mutex> lock(mutex_);
        // From the start of the workers' life: a job handed out before this thread first got the
        // lock is still one to join.
        std::uint64_t seen = 0;
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
            const std::shared_ptr<Job> job = job_;
            lock.unlock();
            if (job) drain(*job);
            lock.lock();
        }
    }

    void drain(Job& job) {
        for (;;) {
            const std::size_t i = job.next.fetch_add(1);
            if (i >= job.tasks.size()) return;
            runTask(job.tasks[i]);
            if (job.remaining.fetch_sub(1) == 1) {
                const std::lock_guard<std::mutex> lock(mutex_);
                done_.notify_all();
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<std::thread> threads_;
    std::shared_ptr<Job> job_;
    std::uint64_t generation_ = 0;
    bool stop_ = false;
};

struct Pool {
    int users = 0;
    std::unique_ptr<Workers> workers;
    std::uint64_t tasksCreated = 0;
};

Pool& pool() {
    static Pool instance;
    return instance;
}

// The workers for the current thread count (the calling thread is one of the threads).
Workers& workersForCount() {
    std::unique_ptr<Workers>& workers = pool().workers;
    const int wanted = threadCount() - 1;
    if (!workers || workers->size() != wanted) {
        workers.reset();
        workers = std::make_unique<Workers>(wanted);
    }
    return *workers;
}

}  // namespace

bool insideTask() {
    return tInsideTask;
}

std::uint64_t tasksCreated() {
    return pool().tasksCreated;
}

void resetPool() {
    pool().workers.reset();
    pool().users = 0;
    pool().tasksCreated = 0;
}

}  // namespace host::threads

MStatus MThreadPool::init() {
    ++host::threads::pool().users;
    return MS::kSuccess;
}

MStatus MThreadPool::newParallelRegion(MThreadCallbackFunc func, void* data) {
    if (!func || host::threads::pool().users == 0 || host::threads::insideTask()) {
        return MS::kFailure;
    }
    MThreadRootTask root;
    func(data, &root);
    return MS::kSuccess;
}

MStatus MThreadPool::createTask(MThreadFunc func, void* data, MThreadRootTask* root) {
    if (!func || !root) return MS::kInvalidParameter;
    root->tasks.push_back(ThreadTask{func, data});
    ++host::threads::pool().tasksCreated;
    return MS::kSuccess;
}

MStatus MThreadPool::executeAndJoin(MThreadRootTask* root) {
    if (!root) return MS::kInvalidParameter;
    if (host::threads::insideTask() || host::threads::pool().users == 0) return MS::kFailure;
    if (root->tasks.size() == 1 || host::threads::threadCount() == 1) {
        for (const ThreadTask& task : root->tasks) host::threads::runTask(task);
    } else if (!root->tasks.empty()) {
        host::threads::workersForCount().run(root->tasks);
    }
    root->tasks.clear();
    return MS::kSuccess;
}

void MThreadPool::release() {
    host::threads::Pool& pool = host::threads::pool();
    if (pool.users == 0) return;
    if (--pool.users == 0) pool.workers.reset();
}

const char* MThreadPool::className() {
    return "MThreadPool";
}
