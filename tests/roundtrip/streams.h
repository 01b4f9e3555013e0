// Streams over memory for the tests and the fuzz targets.  What writes to
// or reads from them may unwind (an interrupt, out of storage): each stream
// is closed, and a written text's buffer freed, on every way out.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace streams {

// A memory stream and the buffer it writes into.
class MemoryText {
public:
    MemoryText() : file_(open_memstream(&text_, &size_)) {}
    MemoryText(const MemoryText&) = delete;
    MemoryText& operator=(const MemoryText&) = delete;
    ~MemoryText() {
        if (file_) std::fclose(file_);
        std::free(text_);
    }
    FILE* file() const { return file_; }
    // What was written from at on, the stream flushed; at moves past it.
    std::string since(size_t& at) {
        std::fflush(file_);
        std::string part = text_ ? std::string(text_ + at, size_ - at) : std::string();
        at = size_;
        return part;
    }
    // Closes the stream and returns what was written to it.
    std::string text() {
        if (file_) std::fclose(file_);
        file_ = nullptr;
        return text_ ? std::string(text_, size_) : std::string();
    }

private:
    char* text_ = nullptr;
    size_t size_ = 0;
    FILE* file_;
};

// The text write(FILE*) puts into a memory stream; empty when no stream
// can be made.
template <typename Write>
std::string written(Write write) {
    MemoryText m;
    if (!m.file()) return std::string();
    write(m.file());
    return m.text();
}

// A stream reading a copy of bytes.
class Reading {
public:
    explicit Reading(const std::string& bytes)
        : bytes_(bytes), file_(fmemopen(bytes_.data(), bytes_.size(), "r")) {}
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;
    ~Reading() {
        if (file_) std::fclose(file_);
    }
    FILE* file() const { return file_; }

private:
    std::string bytes_;
    FILE* file_;
};

}  // namespace streams
