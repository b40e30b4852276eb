/*
 * Reads and writes whole files through POSIX descriptors, turning failed system calls into
 * std::runtime_error with a readable cause. The reader opens first and inspects the open
 * descriptor afterwards, so the type and size it checks belong to the very file it reads.
 * ReplaceWholeFile builds on WriteWholeFile: it fills a temporary sibling, flushes it, runs the
 * hook and only then renames. A small owning wrapper closes descriptors when an exception leaves
 * early.
 */
#include "engine/core/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {
// Owns one descriptor, or none when negative. Copying is deleted because two owners would close
// the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

std::runtime_error Failure(const std::string& name, const std::string& what) {
    return std::runtime_error(name + ": " + what);
}
} // namespace

std::string ReadRegularFile(const std::filesystem::path& file, const std::string& name,
                            std::size_t cap) {
    // Non-blocking open: opening a FIFO must not wait for a writer.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        throw Failure(name, std::string("cannot be read (") + std::strerror(errno) + ")");
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        throw Failure(name, "not a regular file");
    }
    const std::string capText = "larger than the cap of " + std::to_string(cap) + " bytes";
    if (static_cast<std::uintmax_t>(status.st_size) > cap) {
        throw Failure(name, capText);
    }
    // Read up to one byte past the cap: the file may have grown since fstat.
    std::string content(static_cast<std::size_t>(status.st_size) + 1, '\0');
    // The buffer's spare byte lets a file of unchanged size reach its end without growing: 10
    // bytes get an 11-byte buffer, so after 10 are read the next call still has room to return 0.
    std::size_t filled = 0;
    for (;;) {
        if (filled == content.size()) {
            if (content.size() > cap) {
                throw Failure(name, capText);
            }
            // Doubles, but stops at cap + 1, enough to prove the file too large. With cap 15 a
            // full 11-byte buffer grows to 16, not 22, and filling that throws.
            content.resize(std::min(cap + 1, content.size() * 2));
        }
        const ssize_t got = ::read(fd.get(), content.data() + filled, content.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw Failure(name, std::string("cannot be read (") + std::strerror(errno) + ")");
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    if (filled > cap) {
        throw Failure(name, capText);
    }
    content.resize(filled);
    return content;
}

void WriteWholeFile(const std::filesystem::path& file, std::string_view content) {
    const auto fail = [&file](const char* what) {
        return std::runtime_error("cannot write \"" + file.string() + "\": " + what + " (" +
                                  std::strerror(errno) + ")");
    };
    if (file.empty()) {
        errno = ENOENT;
        throw fail("an empty file name");
    }
    FileDescriptor fd(
        ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0644));
    if (fd.get() < 0) {
        throw fail("cannot be opened");
    }
    std::size_t written = 0;
    // One write may take only part of the content, so the loop resumes after the bytes already
    // accepted.
    while (written < content.size()) {
        const ssize_t put = ::write(fd.get(), content.data() + written, content.size() - written);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            throw fail("not written in full");
        }
        written += static_cast<std::size_t>(put);
    }
    // Closed by hand because the destructor drops the result of close, which can report a late
    // write error. release() has already left -1 behind, so the descriptor is not closed again.
    if (::close(fd.release()) != 0) {
        throw fail("not written in full");
    }
}

void ReplaceWholeFile(const std::filesystem::path& file, std::string_view content,
                      const std::function<void()>& beforeRename) {
    // Same folder, hence same file system, which rename needs. With process id 42, "a.json" is
    // written as "a.json.partial-42".
    std::filesystem::path temporary = file;
    temporary += ".partial-" + std::to_string(::getpid());
    try {
        WriteWholeFile(temporary, content);
        FileDescriptor fd(::open(temporary.c_str(), O_RDONLY | O_CLOEXEC));
        if (fd.get() < 0 || ::fsync(fd.get()) != 0) {
            throw std::runtime_error("cannot write \"" + file.string() + "\": not flushed (" +
                                     std::strerror(errno) + ")");
        }
        if (beforeRename) {
            beforeRename();
        }
        if (::rename(temporary.c_str(), file.c_str()) != 0) {
            throw std::runtime_error("cannot write \"" + file.string() + "\": not renamed (" +
                                     std::strerror(errno) + ")");
        }
    } catch (...) {
        // The error_code overload keeps a failed cleanup from throwing in place of the original
        // exception.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw;
    }
}

} // namespace engine
