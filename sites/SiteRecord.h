#pragma once
// One site of a site list: address and comments, 100 bytes each, and the
// one-line text under which a site is listed.

#include "storage/FixedText.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

struct SiteRecord {
    static constexpr std::size_t length = 200;
    static constexpr FixedText tech{0, 100};   // the address
    static constexpr FixedText nick{100, 100}; // free comments

    // A record from the two texts, each trimmed and cut at 100.
    static std::string encode(std::string_view tech, std::string_view nick);
};

// The separator inside an entry text: byte 176, the degree sign.
inline constexpr char siteSeparator = '\xB0';

// The list file of a venue: "web.lst" or "mail.lst".
std::string siteListFileName(std::string_view venue);

// The entry text of a site record, added at the end of out: trimmed address,
// " ", separator, " ", trimmed comments.
void appendSiteEntryText(std::string& out, std::string_view record);

// Takes an entry text apart again: the address part (everything before the
// first separator within positions 1 to 103 of the trimmed text) and the
// trimmed comments. whole is replaced by its trimmed form.
void splitSiteEntry(std::string& whole, std::string& tech, std::string& nick);

}  // namespace velmora
