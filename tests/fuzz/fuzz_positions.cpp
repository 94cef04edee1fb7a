// The positions file under fuzzing: each input is written to a file and read as the
// positions loader reads it, records 1 to 113, each converted to a whole number. An input
// either loads or stops with one of the run-time errors the loader may give, carrying that
// error's own message; anything else (another exception, a crash, a sanitizer report) is a
// finding.
//
// The seeds in corpus/: the real file (real_pzn.dat) and one with extra records past 113;
// files of 0 and 1 bytes, a length field alone, texts cut off by the end of the file; length
// fields of 0 with bytes after it, 126, 127 and 0xFFFF (also in record 57 of a real file);
// and odd numbers, one a file (number_NN) and all in one (all_odd_numbers): halves, signs,
// blanks, exponents with e and d, the edges of the 32-bit range, beyond the double range,
// hexadecimal, 8-bit and non-ASCII digits.
#include "state/record_file.h"
#include "forms/values.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// One scratch file for the whole run, in memory where the system offers it. It is unlinked
// at once and read by its descriptor's name, since libFuzzer's exit runs no atexit handler.
struct Scratch {
    int fd = -1;
    std::string path;
};

const Scratch& scratch() {
    static const Scratch s = [] {
        std::string tmpl =
            ::access("/dev/shm", W_OK) == 0 ? "/dev/shm/purvane-fuzz-XXXXXX" : "/tmp/purvane-fuzz-XXXXXX";
        Scratch made;
        made.fd = ::mkstemp(tmpl.data());
        if (made.fd < 0) {
            std::perror("mkstemp");
            std::abort();
        }
        ::unlink(tmpl.c_str());
        made.path = "/proc/self/fd/" + std::to_string(made.fd);
        return made;
    }();
    return s;
}

void writeInput(const std::uint8_t* data, std::size_t size) {
    const int fd = scratch().fd;
    if (::ftruncate(fd, 0) != 0) std::abort();
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(done));
        if (n <= 0) std::abort();
        done += static_cast<std::size_t>(n);
    }
}

void finding(const char* what) {
    std::fprintf(stderr, "fuzz_positions: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    writeInput(data, size);
    try {
        RecordFile file(scratch().path);
        for (long n = 1; n <= 113; ++n) {
            const QString text = file.Get(n);
            // The text lies within its record and within the file.
            const std::size_t start = static_cast<std::size_t>(n - 1) * RecordFile::kRecordLength + 2;
            const std::size_t inFile = size > start ? size - start : 0;
            if (static_cast<std::size_t>(text.size()) > std::min<std::size_t>(inFile, RecordFile::kRecordLength - 2))
                finding("a record's text runs past its record or the file");
            (void)forms::CLng(forms::Val(text));
        }
    } catch (const forms::RuntimeError& e) {
        if (e.Number != forms::errBadRecordLength && e.Number != forms::errOverflow)
            finding("a run-time error the loader never gives on a regular file");
        if (e.Description != forms::ErrorText(e.Number)) finding("a run-time error without its own message");
    }
    return 0;
}
