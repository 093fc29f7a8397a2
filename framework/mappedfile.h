#pragma once

#include <cstddef>

namespace fw {

// The bytes of an open file read through a read-only mapping: the kernel maps the pages it holds
// in its cache instead of copying them out one by one, which for a file of megabytes is several
// times faster than read(). A file that another program shortens while it is mapped would end the
// program with SIGBUS at the first page beyond its new end; copy() catches that and says so.
class MappedFile {
public:
    // Maps the first size bytes of the open file; isMapped() is false when the file cannot be
    // mapped (it is then read as usual).
    MappedFile(int fd, size_t size);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool isMapped() const { return m_data != nullptr; }
    size_t size() const { return m_size; }
    // Copies n bytes from the offset into the buffer; false when they were not all in the file
    // while they were copied (it was shortened), the buffer holding any part of them.
    bool copy(size_t offset, void* buffer, size_t n) const;

private:
    int m_fd;
    const char* m_data = nullptr;
    size_t m_size = 0;
};

} // namespace fw
