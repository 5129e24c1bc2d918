#pragma once
// Memory for bytes about to be read from a file. Unlike a std::string of the
// same size it is not cleared first, which for a list of megabytes costs as
// much as the reading itself.

#include <cstddef>
#include <memory>
#include <string_view>

namespace velmora {

class ReadBuffer {
public:
    ReadBuffer() = default;
    explicit ReadBuffer(std::size_t size) : bytes_(std::make_unique_for_overwrite<char[]>(size)), size_(size) {}

    char* data() { return bytes_.get(); }
    const char* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Keeps only the first size bytes, as many as a read delivered.
    void shrink(std::size_t size) { size_ = size < size_ ? size : size_; }

    std::string_view view() const { return {bytes_.get(), size_}; }
    operator std::string_view() const { return view(); }

private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
};

}  // namespace velmora
