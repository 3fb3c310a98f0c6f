#pragma once
// Shared pieces of the fuzz harnesses. Every harness defines LLVMFuzzerTestOneInput and
// is linked either with libFuzzer (clang, -DZEL_FUZZ=ON) or with replay_main.cpp, which
// feeds it the checked-in corpus under ctest on any compiler. A broken property stops
// the process with a message and a trap, which both drivers report as a failure.

#include "image/device_image.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#define FUZZ_CHECK(condition, what)                                                             \
    do {                                                                                        \
        if (!(condition)) {                                                                     \
            std::fprintf(stderr, "fuzz property broken: %s\n  (%s) at %s:%d\n", what, #condition, \
                         __FILE__, __LINE__);                                                   \
            std::fflush(stderr);                                                                \
            __builtin_trap();                                                                   \
        }                                                                                       \
    } while (0)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace zel::fuzz {

// Hands out the fuzz bytes front to back; once they run out every read yields zeros,
// so a short input still describes a complete run.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return at_ >= size_; }
    std::size_t remaining() const { return size_ - at_; }

    std::uint8_t u8() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint16_t u16()
    {
        const std::uint16_t lo = u8();
        return std::uint16_t(lo | (u8() << 8));
    }
    std::uint32_t u32()
    {
        const std::uint32_t lo = u16();
        return lo | (std::uint32_t(u16()) << 16);
    }
    // n bytes, zero-filled past the end of the input.
    QByteArray bytes(int n)
    {
        QByteArray out(n, '\0');
        for (int i = 0; i < n && at_ < size_; ++i)
            out[i] = char(data_[at_++]);
        return out;
    }
    QByteArray rest()
    {
        QByteArray out(reinterpret_cast<const char*>(data_ + at_), qsizetype(remaining()));
        at_ = size_;
        return out;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// An image whose every byte is step * offset + start: recognisable, and reproduced by
// no file by accident, so "unchanged" checks cannot pass by coincidence.
inline DeviceImage patternedImage(int step, int start)
{
    DeviceImage image;
    for (int k = 0; k < DeviceImage::size(); ++k)
        image.setByte(k, std::uint8_t(k * step + start));
    return image;
}

inline QByteArray asBytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace zel::fuzz
