// Record access to the positions file: fixed records of 128 bytes, each a 16-bit length and
// the text of a number. The positions loader and the file's fuzz target share it.
#pragma once

#include <QString>

#include <string>

// Opened once, read by record number, closed. A file that does not exist is created empty;
// nothing is ever written into one that does. A path that can be neither opened nor created,
// or that names anything but a regular file, the empty path included, is "Path/File
// access error". The path is bytes as the system takes them.
class RecordFile {
public:
    static constexpr int kRecordLength = 128;

    explicit RecordFile(const std::string& path);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // The text of record n (from 1); a record wholly past the end reads as the empty text.
    // A length field above 126 is "Bad record length".
    QString Get(long n);
    void close();

private:
    int m_fd = -1;
};
