// The host's thread pool: regions run every task once, the pool follows the thread count, it
// refuses use without init and from inside its own tasks, and so do the mesh function sets.
#include <maya/MFnMesh.h>
#include <maya/MSelectionList.h>
#include <maya/MThreadPool.h>
#include <maya/MThreadUtils.h>

#include <atomic>
#include <memory>
#include <vector>

#include "HostFixture.h"
#include "host/Threads.h"

namespace {

class ThreadPoolTest : public HostTest {
protected:
    void TearDown() override {
        while (users_-- > 0) MThreadPool::release();
        HostTest::TearDown();
    }
    void init() {
        ASSERT_EQ(MThreadPool::init(), MS::kSuccess);
        ++users_;
    }
    int users_ = 0;
};

// One region of tasks, each counting its own slot up by one.
struct Counting {
    std::vector<std::atomic<int>> slots;
    MStatus joined;
};

MThreadRetVal countTask(void* data) {
    auto* slot = static_cast<std::atomic<int>*>(data);
    ++*slot;
    return MThreadRetVal();
}

void countRegion(void* data, MThreadRootTask* root) {
    auto& counting = *static_cast<Counting*>(data);
    for (auto& slot : counting.slots) MThreadPool::createTask(countTask, &slot, root);
    counting.joined = MThreadPool::executeAndJoin(root);
}

TEST_F(ThreadPoolTest, ARegionRunsEveryTaskOnceWhateverTheThreadCount) {
    init();
    for (int threads : {1, 2, 7}) {
        SCOPED_TRACE(threads);
        run("threadCount -numberOfThreads " + std::to_string(threads));
        EXPECT_EQ(MThreadUtils::getNumThreads(), threads);
        for (int count : {0, 1, 3, 200}) {
            Counting counting{std::vector<std::atomic<int>>(static_cast<std::size_t>(count)),
                              MS::kFailure};
            ASSERT_EQ(MThreadPool::newParallelRegion(countRegion, &counting), MS::kSuccess);
            EXPECT_EQ(counting.joined, MS::kSuccess);
            for (const auto& slot : counting.slots) EXPECT_EQ(slot.load(), 1);
        }
    }
}

TEST_F(ThreadPoolTest, TheThreadCountCommandSetsAndQueriesTheHostsCount) {
    EXPECT_EQ(run("threadCount -query -numberOfThreads").asInt(), host::threads::hardwareThreads());
    run("threadCount -n 3");
    EXPECT_EQ(run("threadCount -q -n").asInt(), 3);
    EXPECT_EQ(MThreadUtils::getNumThreads(), 3);
    run("threadCount -n 0");
    EXPECT_EQ(MThreadUtils::getNumThreads(), host::threads::hardwareThreads());
    EXPECT_FALSE(succeeds("threadCount -n -2"));
    EXPECT_EQ(MThreadUtils::getNumThreads(), host::threads::hardwareThreads());
    EXPECT_EQ(MThreadUtils::getCacheLineSize(), 64);
}

// A task that tries what only the thread that opened the region may do.
struct Nested {
    MStatus region = MS::kSuccess;
    MStatus join = MS::kSuccess;
    MStatus meshRead = MS::kSuccess;
    MFnMesh* mesh = nullptr;
};

void emptyRegion(void*, MThreadRootTask* root) {
    MThreadPool::executeAndJoin(root);
}

MThreadRetVal nestingTask(void* data) {
    auto& nested = *static_cast<Nested*>(data);
    nested.region = MThreadPool::newParallelRegion(emptyRegion, nullptr);
    MThreadRootTask* none = nullptr;
    nested.join = MThreadPool::executeAndJoin(none);
    MPointArray points;
    nested.meshRead = nested.mesh->getPoints(points, MSpace::kObject);
    return MThreadRetVal();
}

void nestingRegion(void* data, MThreadRootTask* root) {
    MThreadPool::createTask(nestingTask, data, root);
    MThreadPool::executeAndJoin(root);
}

TEST_F(ThreadPoolTest, ThePoolAndTheFunctionSetsRefuseWhatTheHostDoesNotSupport) {
    EXPECT_EQ(MThreadPool::newParallelRegion(emptyRegion, nullptr), MS::kFailure)
        << "no region before init";
    init();
    EXPECT_EQ(MThreadPool::createTask(nullptr, nullptr, nullptr), MS::kInvalidParameter);

    run("polyCube -name box");
    MSelectionList list;
    list.add("boxShape");
    MDagPath path;
    list.getDagPath(0, path);
    MFnMesh mesh(path);
    Nested nested;
    nested.mesh = std::addressof(mesh);
    ASSERT_EQ(MThreadPool::newParallelRegion(nestingRegion, &nested), MS::kSuccess);
    EXPECT_EQ(nested.region, MS::kFailure) << "no region inside a task";
    EXPECT_NE(nested.join, MS::kSuccess);
    EXPECT_NE(nested.meshRead, MS::kSuccess) << "function sets are not thread-safe";
    EXPECT_EQ(host::threads::refusedTaskCalls(), 1u);
    MPointArray points;
    EXPECT_EQ(mesh.getPoints(points, MSpace::kObject), MS::kSuccess) << "outside tasks it works";

    MThreadPool::release();
    --users_;
    EXPECT_EQ(MThreadPool::newParallelRegion(emptyRegion, nullptr), MS::kFailure)
        << "no region after the last release";
}

}  // namespace
