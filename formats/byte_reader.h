#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace formats {

// Reads little-endian numbers from untrusted bytes. Every read checks the
// remaining length and yields nothing past the end; it never invents zeros.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t position() const { return position_; }
    std::size_t size() const { return bytes_.size(); }
    std::size_t remaining() const { return bytes_.size() - position_; }

    bool seek(std::size_t position) {
        if (position > bytes_.size())
            return false;
        position_ = position;
        return true;
    }

    bool skip(std::size_t count) {
        if (count > remaining())
            return false;
        position_ += count;
        return true;
    }

    std::optional<std::uint8_t> u8() {
        if (remaining() < 1)
            return std::nullopt;
        return bytes_[position_++];
    }

    std::optional<std::uint16_t> u16() {
        if (remaining() < 2)
            return std::nullopt;
        auto value = static_cast<std::uint16_t>(bytes_[position_] | bytes_[position_ + 1] << 8);
        position_ += 2;
        return value;
    }

    std::optional<std::uint32_t> u32() {
        if (remaining() < 4)
            return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = value << 8 | bytes_[position_ + static_cast<std::size_t>(i)];
        position_ += 4;
        return value;
    }

    // A four-character code, as RIFF files name their chunks.
    std::optional<std::string_view> tag() {
        auto bytes = take(4);
        if (!bytes)
            return std::nullopt;
        return std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    }

    // The next `count` bytes, consumed, or nothing when fewer remain.
    std::optional<std::span<const std::uint8_t>> take(std::size_t count) {
        auto bytes = peek(count);
        if (bytes)
            position_ += count;
        return bytes;
    }

    // The next `count` bytes without consuming them, or nothing when fewer remain.
    std::optional<std::span<const std::uint8_t>> peek(std::size_t count) const {
        if (count > remaining())
            return std::nullopt;
        return bytes_.subspan(position_, count);
    }

    // Whatever remains, possibly fewer than asked for.
    std::span<const std::uint8_t> upTo(std::size_t count) const {
        return bytes_.subspan(position_, count < remaining() ? count : remaining());
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

} // namespace formats
