#include "geometry/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <streambuf>
#include <vector>

namespace host::geometry {
namespace {

// A stream buffer that writes to a file descriptor and keeps the first write error; after it,
// every write fails.
class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int descriptor) : descriptor_(descriptor), buffer_(1 << 16) {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override {
        if (!drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return drain() ? 0 : -1; }

private:
    bool drain() {
        if (error_ != 0) return false;
        const char* data = pbase();
        std::size_t left = static_cast<std::size_t>(pptr() - pbase());
        while (left > 0) {
            const ssize_t written = ::write(descriptor_, data, left);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) {
                error_ = written < 0 ? errno : EIO;
                return false;
            }
            data += written;
            left -= static_cast<std::size_t>(written);
        }
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return true;
    }

    int descriptor_;
    std::vector<char> buffer_;
    int error_ = 0;
};

// The new file until it is renamed over the target: closed and removed unless kept.
class TemporaryFile {
public:
    TemporaryFile(std::string path, int descriptor)
        : path_(std::move(path)), descriptor_(descriptor) {}
    ~TemporaryFile() {
        if (descriptor_ >= 0) ::close(descriptor_);
        if (!kept_) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int descriptor() const { return descriptor_; }
    const std::string& path() const { return path_; }
    // Closes the file; the error of the close, or 0.
    int close() {
        const int result = ::close(descriptor_);
        descriptor_ = -1;
        return result == 0 ? 0 : errno;
    }
    void keep() { kept_ = true; }

private:
    std::string path_;
    int descriptor_;
    bool kept_ = false;
};

// A new, empty file beside `target` (hidden, named after it), open for writing; its descriptor
// is -1 and `error` says why when none could be made.
std::string createBeside(const std::filesystem::path& target, int& descriptor, int& error) {
    static unsigned counter = 0;
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = "." + target.filename().string() + "." +
                                 std::to_string(::getpid()) + "." + std::to_string(counter++) +
                                 ".tmp";
        const std::string path = (folder / name).string();
        descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) return path;
        if (errno != EEXIST) break;
    }
    error = errno;
    return {};
}

}  // namespace

std::string replaceFile(const std::string& path, const std::function<bool(std::ostream&)>& write) {
    std::error_code ignored;
    std::filesystem::path target(path);
    // Replacing a link would cut it: replace the file it points to instead.
    if (std::filesystem::is_symlink(target, ignored)) {
        target = std::filesystem::weakly_canonical(target, ignored);
    }
    if (target.filename().empty()) return std::strerror(EISDIR);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) return std::strerror(EISDIR);
    if (exists && ::access(target.c_str(), W_OK) != 0) return std::strerror(errno);

    int descriptor = -1;
    int error = 0;
    const std::string temporaryPath = createBeside(target, descriptor, error);
    if (descriptor < 0) return std::strerror(error);
    TemporaryFile temporary(temporaryPath, descriptor);
    if (exists && ::fchmod(descriptor, existing.st_mode & 07777) != 0) return std::strerror(errno);

    DescriptorBuffer buffer(descriptor);
    std::ostream out(&buffer);
    const bool complete = write(out);
    out.flush();
    if (buffer.error() != 0) return std::strerror(buffer.error());
    if (!complete || !out) return "the text to write could not be made";
    if (::fsync(descriptor) != 0) return std::strerror(errno);
    if (const int closeError = temporary.close()) return std::strerror(closeError);
    if (::rename(temporary.path().c_str(), target.c_str()) != 0) return std::strerror(errno);
    temporary.keep();
    return {};
}

}  // namespace host::geometry
