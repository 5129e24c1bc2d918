#pragma once
// A list of many short texts kept in one block of memory: filling, sorting
// and dropping a list of a hundred thousand entries then costs a few
// allocations instead of one per entry.

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class TextList {
    struct Span {
        std::size_t offset;
        std::size_t size;
    };

public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        std::string_view operator*() const { return (*list_)[index_]; }
        std::string_view operator[](difference_type n) const { return (*list_)[index_ + static_cast<std::size_t>(n)]; }
        const_iterator& operator++() { ++index_; return *this; }
        const_iterator operator++(int) { const_iterator was = *this; ++index_; return was; }
        const_iterator& operator--() { --index_; return *this; }
        const_iterator operator--(int) { const_iterator was = *this; --index_; return was; }
        const_iterator& operator+=(difference_type n) { index_ += static_cast<std::size_t>(n); return *this; }
        const_iterator& operator-=(difference_type n) { index_ -= static_cast<std::size_t>(n); return *this; }
        friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
        friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
        friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b)
        {
            return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.index_ == b.index_; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.index_ <=> b.index_; }

    private:
        friend class TextList;
        const_iterator(const TextList* list, std::size_t index) : list_(list), index_(index) {}
        const TextList* list_ = nullptr;
        std::size_t index_ = 0;
    };
    using value_type = std::string_view;
    using iterator = const_iterator;

    TextList() = default;
    TextList(std::initializer_list<std::string_view> texts);
    explicit TextList(const std::vector<std::string>& texts);
    TextList(const TextList& other);
    TextList& operator=(const TextList& other);
    // A list moved from is left empty.
    TextList(TextList&& other) noexcept { swap(other); }
    TextList& operator=(TextList&& other) noexcept
    {
        TextList taken(std::move(other));
        swap(taken);
        return *this;
    }
    void swap(TextList& other) noexcept;

    std::size_t size() const { return spans_.size(); }
    bool empty() const { return spans_.empty(); }
    std::string_view operator[](std::size_t i) const { return {bytes_.get() + spans_[i].offset, spans_[i].size}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, spans_.size()}; }

    void reserve(std::size_t texts, std::size_t bytes);
    void push_back(std::string_view text);
    // Appends one text made of the parts joined together.
    void push_back(std::initializer_list<std::string_view> parts);
    void clear();
    // For a text written in place: room for at most bytes bytes, of which
    // commit then keeps the first size as the next text. Bytes past size
    // may be written; the next text overwrites them.
    char* room(std::size_t bytes) { return capacity_ - used_ >= bytes ? bytes_.get() + used_ : makeRoom(bytes); }
    void commit(std::size_t size)
    {
        spans_.push_back({used_, size});
        used_ += size;
    }

    // Puts the texts in a new order: forEachIndex(take) calls take(i) with
    // the index of each text, from the one that becomes the first to the
    // one that becomes the last; every index once.
    template <class ForEachIndex>
    void reorder(ForEachIndex forEachIndex)
    {
        // Only the spans move; the bytes stay where they are.
        std::vector<Span> spans;
        spans.reserve(spans_.size());
        forEachIndex([this, &spans](std::size_t i) { spans.push_back(spans_[i]); });
        spans_ = std::move(spans);
        inAddedOrder_ = false;
    }
    // The same, forEachText(place) calling place(offset, size) with where
    // each text lies in data(), as offsetOf and operator[] tell, once per
    // text.
    template <class ForEachText>
    void rearrange(ForEachText forEachText)
    {
        // Each span comes whole from the caller, so the new ones are
        // written over the old.
        std::size_t placed = 0;
        forEachText([this, &placed](std::size_t offset, std::size_t size) { spans_[placed++] = {offset, size}; });
        inAddedOrder_ = false;
    }

    // The block every text lies in, and where in it text i starts.
    const char* data() const { return bytes_.get(); }
    std::size_t offsetOf(std::size_t i) const { return spans_[i].offset; }
    std::size_t bytesUsed() const { return used_; }
    // Whether each text lies past the one before it in data(), as texts
    // added in turn do: their offsets then order them as their indexes do.
    bool inAddedOrder() const { return inAddedOrder_; }

    std::vector<std::string> strings() const;

    friend bool operator==(const TextList& a, const TextList& b);
    friend bool operator==(const TextList& a, const std::vector<std::string>& b);

private:
    // Room for at least more bytes after the used ones.
    char* makeRoom(std::size_t more);

    // Not a std::string: growing one clears the new room before it is written.
    std::unique_ptr<char[]> bytes_;
    std::size_t used_ = 0;
    std::size_t capacity_ = 0;
    std::vector<Span> spans_;
    bool inAddedOrder_ = true;
};

}  // namespace velmora
