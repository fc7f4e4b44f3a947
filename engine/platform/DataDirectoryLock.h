#pragma once

#include <filesystem>

namespace engine {

// One running game per data directory: a lock on a file inside it, held from start-up until the
// process ends (the system drops it when the process dies, however it dies).
class DataDirectoryLock {
public:
    // The lock file's name inside the data directory; it holds the process id of its holder.
    static constexpr const char* kFileName = "hearthold.lock";

    // Takes the lock. Throws DataDirectoryError naming the directory and the process that holds it
    // when another one does.
    static DataDirectoryLock Acquire(const std::filesystem::path& directory);

    DataDirectoryLock(DataDirectoryLock&& other) noexcept;
    DataDirectoryLock& operator=(DataDirectoryLock&& other) noexcept;
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;
    ~DataDirectoryLock();

private:
    explicit DataDirectoryLock(int fd) : fd_(fd) {}

    int fd_ = -1;  ///< closing it releases the lock
};

}  // namespace engine
