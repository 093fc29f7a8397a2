#include "mappedfile.h"

#include <atomic>
#include <csetjmp>
#include <csignal>
#include <cstring>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>

namespace fw {

namespace {

// The copy under way on this thread, which a SIGBUS ends. The handler reads it on the same thread:
// an atomic with signal fences around the copy, so that the optimiser keeps the store before the
// copy (a plain pointer that is cleared again right after it would be stored only once, as null).
thread_local std::atomic<sigjmp_buf*> t_copy{nullptr};
static_assert(std::atomic<sigjmp_buf*>::is_always_lock_free);
// What handled SIGBUS before: faults outside a copy go on to it.
struct sigaction g_previous {};
std::once_flag g_installed;

void onBusError(int signal, siginfo_t* info, void* context)
{
    if (sigjmp_buf* copy = t_copy.exchange(nullptr, std::memory_order_relaxed)) {
        std::atomic_signal_fence(std::memory_order_seq_cst);
        siglongjmp(*copy, 1);
    }
    if (g_previous.sa_flags & SA_SIGINFO) {
        g_previous.sa_sigaction(signal, info, context);
    } else if (g_previous.sa_handler == SIG_DFL || g_previous.sa_handler == SIG_IGN) {
        // The fault repeats on return and ends the program as it would have without the handler.
        std::signal(SIGBUS, SIG_DFL);
    } else {
        g_previous.sa_handler(signal);
    }
}

void installHandler()
{
    struct sigaction action {};
    action.sa_sigaction = &onBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &g_previous);
}

// Copies with SIGBUS ending the copy; no object with a destructor lives between the jump's ends.
bool guardedCopy(void* buffer, const char* from, size_t n)
{
    sigjmp_buf copy;
    if (sigsetjmp(copy, 1) != 0)
        return false;
    t_copy.store(&copy, std::memory_order_relaxed);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    std::memcpy(buffer, from, n);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    t_copy.store(nullptr, std::memory_order_relaxed);
    return true;
}

} // namespace

MappedFile::MappedFile(int fd, size_t size) : m_fd(fd)
{
    if (fd < 0 || size == 0)
        return;
    void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (data == MAP_FAILED)
        return;
    m_data = static_cast<const char*>(data);
    m_size = size;
}

MappedFile::~MappedFile()
{
    if (m_data)
        ::munmap(const_cast<char*>(m_data), m_size);
}

bool MappedFile::copy(size_t offset, void* buffer, size_t n) const
{
    if (!m_data || offset > m_size || n > m_size - offset)
        return false;
    std::call_once(g_installed, installHandler);
    if (!guardedCopy(buffer, m_data + offset, n))
        return false;
    // A file shortened within the last page reads zeros there instead of raising SIGBUS.
    struct stat st {};
    return ::fstat(m_fd, &st) == 0 && static_cast<unsigned long long>(st.st_size) >= offset + n;
}

} // namespace fw
