/*
 * Turns the values read from a PAD file into the texts of the sheet and of company.dat, and lists
 * the elements that neither holds whole. sheetFromPad runs an Importer over the fields and company
 * lines; its methods return a text and record in takes which elements it came from and what was
 * lost. notHeldReason then looks up the file's elements in those takes, so the report has to come
 * after the last field and line. A field whose elements hold no value returns an empty text and
 * leaves no take.
 */
#include "PadImport.h"

#include "pad/PadDate.h"
#include "pad/PadFields.h"
#include "storage/Windows1252.h"

#include <algorithm>

namespace velmora::pad {

namespace {

using namespace path;

// What one field took from which elements.
struct Take {
    std::string field;  // its caption
    // Points into the mapping's static tables, so it stays valid for as long as the program runs.
    const std::vector<std::string_view>* sources;
    std::vector<std::string_view> elements;  // those it took from
    std::string value;                       // what it took, as the file has it
    std::string fault;                       // what it does not hold of that; empty when it holds it whole
};

bool contains(const std::vector<std::string_view>& paths, std::string_view path)
{
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

std::string_view nameOf(std::string_view path) { return path.substr(path.rfind('/') + 1); }

std::string replacedFault(std::size_t replaced)
{
    return std::to_string(replaced) + (replaced == 1 ? " character" : " characters") + " as \"?\"";
}

// A value as a field's bytes.
Cp1252Text sheetBytes(std::string_view value, bool multiLine)
{
    Cp1252Text text = cp1252FromUtf8(value);
    if (multiLine) {
        // Each line break grows from one byte to two here, so a width has to be compared with this
        // form: "a", LF, "b" is 3 bytes going in and 4 coming out.
        std::string bytes;
        for (char c : text.bytes)
            bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
        text.bytes = std::move(bytes);
    }
    return text;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The text up to the last white space within width, the white space before
// it gone too; empty when the width holds none.
std::string cutAtSpace(const std::string& text, std::size_t width)
{
    // Starts at the byte just past the width, so a word that ends exactly at the width is kept.
    // With "Fast file viewer" and width 11, the byte at 11 lies inside "viewer", cut falls back to
    // the space at 9, and the result is "Fast file".
    std::size_t cut = width;
    while (cut > 0 && !isSpace(text[cut]))
        --cut;
    // When the space found is the LF of a CR LF, this also drops its CR, so no half line break
    // remains.
    while (cut > 0 && isSpace(text[cut - 1]))
        --cut;
    return text.substr(0, cut);
}

class Importer {
public:
    explicit Importer(const PadValues& values) : values_(values) {}

    std::vector<Take> takes;

    std::string bestFit(std::size_t field)
    {
        const auto& sources = sheetFieldElements(field).sources;
        const std::size_t width = ProgramInfo::textFields[field].width;
        struct Candidate {
            std::string_view path;
            Cp1252Text text;
        };
        // The sources run from the longest kind of text to the shortest: the
        // first that fits whole is the fullest text the field can hold.
        std::optional<Candidate> fitting;
        std::optional<Candidate> longest;
        for (std::string_view path : sources) {
            const std::string_view value = valueAt(values_, path);
            if (value.empty())
                continue;
            // Candidates are converted before they are measured, since the width counts
            // Windows-1252 bytes, not UTF-8 ones.
            Candidate candidate{path, sheetBytes(value, isMultiLineField(field))};
            const std::size_t size = candidate.text.bytes.size();
            if (size <= width && !fitting)
                fitting = candidate;
            // Strictly larger, so of two equally long texts the earlier source stays. Moving is
            // possible because fitting took its own copy above.
            if (!longest || size > longest->text.bytes.size())
                longest = std::move(candidate);
        }
        const std::string caption(sheetFieldTexts[field].caption);
        if (fitting) {
            // A text that fits but has replaced characters still records a fault, so its element
            // is reported although nothing was cut.
            took(caption, sources, {fitting->path}, fitting->text.replaced ? "holds it with " + replacedFault(fitting->text.replaced) : "");
            return fitting->text.bytes;
        }
        if (!longest)
            return "";
        const std::string& bytes = longest->text.bytes;
        std::string cut = cutAtSpace(bytes, width);
        std::string fault = cut.empty() ? "is left empty: no space to cut at within its " + std::to_string(width) + " characters"
                                        : "holds the first " + std::to_string(cut.size()) + " of its " +
                                              std::to_string(bytes.size()) + " characters, cut at a space";
        if (longest->text.replaced)
            fault += ", with " + replacedFault(longest->text.replaced);
        took(caption, sources, {longest->path}, std::move(fault));
        return cut;
    }

    // Company lines have no width to fit, so the first source with a value wins uncut; later
    // sources are left to notHeldReason.
    std::string firstWithValue(std::size_t line)
    {
        const auto& sources = companyLineElements(line).sources;
        for (std::string_view path : sources)
            if (const std::string_view value = valueAt(values_, path); !value.empty())
                return whole(companyCaption(line), sources, {path}, value);
        return "";
    }

    std::string contact()
    {
        const auto& sources = companyLineElements(CompanyLine::Contact).sources;
        const std::string_view first = valueAt(values_, ContactFirstName);
        const std::string_view last = valueAt(values_, ContactLastName);
        if (first.empty() && last.empty())
            return "";
        // With one name empty, plain joining gives the other name without a stray space.
        const std::string joined = first.empty() || last.empty() ? std::string(first) + std::string(last)
                                                                 : std::string(first) + " " + std::string(last);
        return whole(companyCaption(CompanyLine::Contact), sources, sources, joined);
    }

    std::string releaseDate()
    {
        const auto& sources = sheetFieldElements(ProgramInfo::Release).sources;
        const std::string caption(sheetFieldTexts[ProgramInfo::Release].caption);
        const std::string_view month = valueAt(values_, ReleaseMonth);
        const std::string_view day = valueAt(values_, ReleaseDay);
        const std::string_view year = valueAt(values_, ReleaseYear);
        if (month.empty() && day.empty() && year.empty())
            return "";
        auto date = dateFromParts(month, day, year);
        // A date that cannot be built leaves the field empty, and all three parts share one fault
        // that quotes them as they stand in the file.
        if (!date) {
            took(caption, sources, sources,
                 "is left empty: month \"" + std::string(month) + "\", day \"" + std::string(day) + "\" and year \"" +
                     std::string(year) + "\" are no date");
            return "";
        }
        const std::string text = sheetText(*date);
        if (keepsInTwoDigits(date->year)) {
            took(caption, sources, sources, "");
        } else {
            // Month and day are held whole even when the century is lost, so the date is split
            // into two takes and only the year is reported. In "mm/dd/yy" the year begins at
            // offset 6, which is what substr(6) below relies on.
            took(caption, sources, {ReleaseMonth, ReleaseDay}, "");
            took(caption, sources, {ReleaseYear},
                 "holds only its last two digits, \"" + text.substr(6) + "\", which read as " +
                     std::to_string(fullYear(date->year % 100)));
        }
        return text;
    }

private:
    // A value taken as a whole, for a field without a width.
    std::string whole(std::string caption, const std::vector<std::string_view>& sources,
                      std::vector<std::string_view> elements, std::string_view value)
    {
        Cp1252Text text = cp1252FromUtf8(value);
        took(std::move(caption), sources, std::move(elements), text.replaced ? "holds it with " + replacedFault(text.replaced) : "");
        // Replaces the value that took worked out, which is empty when there are several elements.
        // It has to follow took directly, because it changes the last take.
        takes.back().value = value;
        return std::move(text.bytes);
    }

    void took(std::string caption, const std::vector<std::string_view>& sources, std::vector<std::string_view> elements,
              std::string fault)
    {
        // Several elements have no single value to compare with, so it stays empty. That matches
        // nothing in notHeldReason, which is asked about elements with a value only.
        std::string value = elements.size() == 1 ? std::string(valueAt(values_, elements.front())) : "";
        takes.push_back({std::move(caption), &sources, std::move(elements), std::move(value), std::move(fault)});
    }

    const PadValues& values_;
};

// Why no field holds the element's value whole, or nothing when one does.
std::optional<std::string> notHeldReason(std::string_view path, std::string_view value, const std::vector<Take>& takes)
{
    const Take* tookIt = nullptr;
    const Take* mapsIt = nullptr;
    // One take without a fault settles the matter, even if another field cut the same element, so
    // the loop goes through all takes before a reason is given. An element that was not taken also
    // counts as held when its text equals the one taken, as when Desc45 repeats Desc80.
    for (const Take& take : takes) {
        const bool taken = contains(take.elements, path);
        if (take.fault.empty() && (taken || (contains(*take.sources, path) && take.value == value)))
            return std::nullopt;
        if (taken && !tookIt)
            tookIt = &take;
        if (contains(*take.sources, path) && !mapsIt)
            mapsIt = &take;
    }
    // What happened to the element itself says more than which other element was preferred, so
    // this reason comes first.
    if (tookIt)
        return tookIt->field + " " + tookIt->fault;
    if (mapsIt)
        return mapsIt->field + " holds " + std::string(nameOf(mapsIt->elements.front())) + " instead";
    return "no field of the sheet or of company.dat holds it";
}

bool describesTheFile(std::string_view path)
{
    // The character after the prefix must be "/" or the end, so an element whose name merely
    // starts the same way is not skipped. The comparison before it ensures that the index is in
    // range.
    return path.substr(0, PadVersionInfo.size()) == PadVersionInfo &&
           (path.size() == PadVersionInfo.size() || path[PadVersionInfo.size()] == '/');
}

}  // namespace

Imported sheetFromPad(const PadRead& read)
{
    Imported in;
    Importer importer(read.values);
    for (std::size_t field = 0; field < ProgramInfo::textFieldCount; ++field) {
        // The date's sources are parts of one value; bestFit would treat them as alternatives and
        // use one of them. Fields without sources keep their nullopt.
        if (field == ProgramInfo::Release)
            in.sheet[field] = importer.releaseDate();
        else if (!sheetFieldElements(field).sources.empty())
            in.sheet[field] = importer.bestFit(field);
    }
    for (std::size_t line = 0; line < companyLineCount; ++line)
        in.company[line] = line == CompanyLine::Contact ? importer.contact() : importer.firstWithValue(line);

    for (const std::string& path : read.order) {
        const std::string_view value = valueAt(read.values, path);
        if (value.empty() || describesTheFile(path))
            continue;
        if (auto reason = notHeldReason(path, value, importer.takes))
            in.notHeld.push_back({path, std::move(*reason)});
    }
    return in;
}

}  // namespace velmora::pad
