/*
 * Holds one read-only descriptor and reads records by offset, so they can be fetched in any order.
 */
#include "state/record_file.h"

#include "forms/values.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

RecordFile::RecordFile(const std::string& path) {
    const char* p = path.c_str();
    // Without O_NONBLOCK, opening a FIFO would wait for a writer before the regular-file check
    // could refuse it.
    m_fd = ::open(p, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0 && errno == ENOENT && !path.empty()) {
        // O_EXCL leaves alone a file that appeared since the first open; the reopen below then
        // reads it.
        int made = ::open(p, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (made >= 0) ::close(made);
        m_fd = ::open(p, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close();
        forms::Raise(forms::errPathFileAccess);
    }
}

RecordFile::~RecordFile() { close(); }

QString RecordFile::Get(long n) {
    unsigned char rec[kRecordLength];
    // Record 3 starts at byte 256.
    const ssize_t got = ::pread(m_fd, rec, sizeof rec, static_cast<off_t>(n - 1) * kRecordLength);
    if (got < 0) forms::Raise(forms::errPathFileAccess);
    if (got < 2) return QString();
    const int length = rec[0] | (rec[1] << 8);
    if (length > kRecordLength - 2) forms::Raise(forms::errBadRecordLength);
    // A last record cut short gives what is there: length 10 with 7 bytes read yields 5
    // characters.
    const int available = std::min<int>(length, static_cast<int>(got) - 2);
    return QString::fromLatin1(reinterpret_cast<const char*>(rec + 2), available);
}

void RecordFile::close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}
