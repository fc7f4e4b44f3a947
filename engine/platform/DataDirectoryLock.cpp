#include "engine/platform/DataDirectoryLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "engine/platform/DataDirectory.h"

namespace engine {
namespace {

// A record lock rather than flock: the system can say which process holds it.
struct flock WholeFile(short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    return lock;
}

[[noreturn]] void Refuse(const std::filesystem::path& directory, int fd) {
    struct flock holder = WholeFile(F_WRLCK);
    const bool known = ::fcntl(fd, F_GETLK, &holder) == 0 && holder.l_type != F_UNLCK && holder.l_pid > 0;
    ::close(fd);
    throw DataDirectoryError("the data directory " + directory.string() +
                             " is in use by another running game" +
                             (known ? " (process " + std::to_string(holder.l_pid) + ")" : std::string()) +
                             ": close it first, or give this one another --data-dir");
}

}  // namespace

DataDirectoryLock DataDirectoryLock::Acquire(const std::filesystem::path& directory) {
    const std::filesystem::path file = directory / kFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw DataDirectoryError(file.string() + " cannot be opened: " +
                                 std::error_code(errno, std::generic_category()).message());
    }
    struct flock lock = WholeFile(F_WRLCK);
    if (::fcntl(fd, F_SETLK, &lock) != 0) {
        if (errno == EACCES || errno == EAGAIN)
            Refuse(directory, fd);
        // A file system without record locks: the game runs unguarded rather than not at all.
        return DataDirectoryLock(fd);
    }
    // For a person looking: who holds it. A full disk may refuse this, which changes nothing.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        errno = 0;
    }
    return DataDirectoryLock(fd);
}

DataDirectoryLock::DataDirectoryLock(DataDirectoryLock&& other) noexcept : fd_(other.fd_) {
    other.fd_ = -1;
}

DataDirectoryLock& DataDirectoryLock::operator=(DataDirectoryLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

DataDirectoryLock::~DataDirectoryLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

}  // namespace engine
