/*
 * Keeps texts in one growing block, with a span of offset and size for each. Adding a text gets
 * room from makeRoom, writes the bytes, then records the span and advances used_. Because spans
 * hold offsets rather than pointers, the block can be moved or copied without touching them, but
 * views handed out earlier dangle once it is replaced.
 */
#include "TextList.h"

#include <algorithm>
#include <cstring>

namespace velmora {

TextList::TextList(std::initializer_list<std::string_view> texts)
{
    for (std::string_view text : texts)
        push_back(text);
}

TextList::TextList(const std::vector<std::string>& texts)
{
    for (const std::string& text : texts)
        push_back(text);
}

TextList::TextList(const TextList& other) : spans_(other.spans_), inAddedOrder_(other.inAddedOrder_)
{
    makeRoom(other.used_);
    if (other.used_)
        std::memcpy(bytes_.get(), other.bytes_.get(), other.used_);
    used_ = other.used_;
}

TextList& TextList::operator=(const TextList& other)
{
    // The copy is complete before this list changes, so a failed allocation leaves it as it was.
    if (this != &other)
        *this = TextList(other);
    return *this;
}

void TextList::swap(TextList& other) noexcept
{
    std::swap(bytes_, other.bytes_);
    std::swap(used_, other.used_);
    std::swap(capacity_, other.capacity_);
    std::swap(spans_, other.spans_);
    std::swap(inAddedOrder_, other.inAddedOrder_);
}

char* TextList::makeRoom(std::size_t more)
{
    if (capacity_ - used_ < more) {
        // Doubling keeps repeated additions cheap: with capacity 100, 90 used and 20 more, 110 is
        // needed and 200 allocated.
        const std::size_t capacity = std::max(used_ + more, 2 * capacity_);
        auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
        if (used_)
            std::memcpy(bytes.get(), bytes_.get(), used_);
        bytes_ = std::move(bytes);
        capacity_ = capacity;
    }
    return bytes_.get() + used_;
}

void TextList::reserve(std::size_t texts, std::size_t bytes)
{
    spans_.reserve(texts);
    if (bytes > used_)
        makeRoom(bytes - used_);
}

void TextList::push_back(std::string_view text) { push_back({text}); }

void TextList::push_back(std::initializer_list<std::string_view> parts)
{
    std::size_t size = 0;
    for (std::string_view part : parts)
        size += part.size();
    // The parts must not point into this list: growing frees the old block before they are copied.
    char* at = makeRoom(size);
    for (std::string_view part : parts) {
        if (!part.empty())
            std::memcpy(at, part.data(), part.size());
        at += part.size();
    }
    spans_.push_back({used_, size});
    used_ += size;
}

void TextList::clear()
{
    // The block and its capacity stay for refilling.
    used_ = 0;
    spans_.clear();
    inAddedOrder_ = true;
}

std::vector<std::string> TextList::strings() const { return {begin(), end()}; }

bool operator==(const TextList& a, const TextList& b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }

bool operator==(const TextList& a, const std::vector<std::string>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](std::string_view x, const std::string& y) { return x == y; });
}

}  // namespace velmora
