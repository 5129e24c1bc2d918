/*
 * Builds the values of a PAD file from the sheet and the company lines, and writes changed ones
 * into an existing file. padFromSheet fills all the values and has checkPad judge them.
 * padOntoBase starts from that same result, lets changedElements pick the elements whose field
 * differs from what the base would import, and passes these to spliceValues. It then reads the new
 * bytes again and gives them out only if they hold exactly the expected values.
 */
#include "PadExport.h"

#include "pad/PadDate.h"
#include "pad/PadImport.h"
#include "pad/PadSplice.h"
#include "pad/PadText.h"
#include "storage/Text.h"
#include "storage/Windows1252.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace velmora::pad {

namespace {

using namespace path;

// "First Middle Last" as "First Middle" and "Last".
std::pair<std::string, std::string> splitName(const std::string& name)
{
    const auto space = name.rfind(' ');
    // A name of one word becomes the first name, and the last name stays empty.
    if (space == std::string::npos)
        return {name, ""};
    std::string first = name.substr(0, space);
    while (!first.empty() && first.back() == ' ')
        first.pop_back();
    return {first, name.substr(space + 1)};
}

std::string twoDigits(int number)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", number);
    return text;
}

std::string sheetValue(const ProgramInfo& sheet, std::size_t field)
{
    return exportText(sheet.text(field), sheetFieldTexts[field].defaultText);
}

std::string companyValue(const CompanyLines& company, std::size_t line)
{
    return exportText(company[line], companyFieldTexts[line].defaultText);
}

// The date's three elements, or the problem of a sheet date that is none.
std::optional<PadProblem> writeReleaseDate(const ProgramInfo& sheet, PadValues& values)
{
    const std::string release = sheetValue(sheet, ProgramInfo::Release);
    // An empty date is no problem here: the three elements are left as they are, and checkPad
    // reports them where they are required.
    if (release.empty())
        return std::nullopt;
    auto date = dateFromSheet(release);
    // Returns before anything is written, so the values never hold part of a date.
    if (!date)
        return PadProblem{std::string(ReleaseMonth),
                          "the sheet's Date of Release \"" + release + "\" is not a date, so the release date is empty"};
    values[std::string(ReleaseMonth)] = twoDigits(date->month);
    values[std::string(ReleaseDay)] = twoDigits(date->day);
    values[std::string(ReleaseYear)] = std::to_string(date->year);
    return std::nullopt;
}

void addTargets(std::vector<ElementValue>& changes, const FieldElements& elements, const PadValues& values)
{
    // A target without a value gets empty text, so clearing a field in the sheet clears its
    // elements in the file.
    for (std::string_view target : elements.targets)
        changes.push_back({target, std::string(valueAt(values, target))});
}

// The elements of every field that no longer holds what importing the base
// put there, with what padFromSheet writes into them, in PAD's order.
std::vector<ElementValue> changedElements(const ProgramInfo& sheet, const CompanyLines& company,
                                          const Imported& base, const PadValues& values)
{
    std::vector<ElementValue> changes;
    for (std::size_t field = 0; field < ProgramInfo::textFieldCount; ++field) {
        // A field for which the import of the base gave no value is not compared, even if the
        // sheet has text for it.
        if (!base.sheet[field])
            continue;
        // Both sides are compared as exportText gives them, so a difference that would not reach
        // the file does not count as a change.
        if (sheetValue(sheet, field) != exportText(*base.sheet[field], sheetFieldTexts[field].defaultText))
            addTargets(changes, sheetFieldElements(field), values);
    }
    for (std::size_t line = 0; line < companyLineCount; ++line) {
        if (trim(company[line]) == companyFieldTexts[line].defaultText)
            continue;
        if (companyValue(company, line) != exportText(base.company[line], companyFieldTexts[line].defaultText))
            addTargets(changes, companyLineElements(line), values);
    }
    const auto& order = writtenPaths();
    // The place is found by a search of writtenPaths(); a path that is not in that list would sort
    // to the end.
    const auto place = [&](const ElementValue& change) { return std::find(order.begin(), order.end(), change.path); };
    std::stable_sort(changes.begin(), changes.end(),
                     [&](const ElementValue& a, const ElementValue& b) { return place(a) < place(b); });
    return changes;
}

}  // namespace

Exported padFromSheet(const ProgramInfo& sheet, const CompanyLines& company, std::string_view editor)
{
    Exported out;
    PadValues& v = out.values;

    // Every element the file will have, so that the check sees the empty
    // ones as a site will.
    for (std::string_view path : writtenPaths())
        v[std::string(path)];
    v[std::string(PadVersion)] = writtenVersion;
    v[std::string(PadEditor)] = editor;
    for (std::size_t field = 0; field < ProgramInfo::textFieldCount; ++field) {
        const auto& targets = sheetFieldElements(field).targets;
        // Fields with exactly one element are copied here. Those with several need a rule of their
        // own, such as the date and the descriptions below.
        if (targets.size() == 1)
            v[std::string(targets.front())] = sheetValue(sheet, field);
    }

    if (auto problem = writeReleaseDate(sheet, v))
        out.problems.push_back(std::move(*problem));

    const std::string oneLine = sheetValue(sheet, ProgramInfo::OneLine);
    v[std::string(Desc80)] = oneLine;
    // The short description is left empty rather than cut: a line of 60 characters goes into
    // Desc80 alone. Characters are counted, not bytes, so accented letters count once.
    if (utf8Length(oneLine) <= 45)
        v[std::string(Desc45)] = oneLine;
    const std::string desc500 = sheetValue(sheet, ProgramInfo::Desc500);
    v[std::string(Desc450)] = desc500;
    v[std::string(Desc2000)] = desc500;

    for (std::size_t line = 0; line < companyLineCount; ++line) {
        const auto& targets = companyLineElements(line).targets;
        const std::string value = companyValue(company, line);
        // The contact is the one company line that is split over its elements; any other line puts
        // its whole value into each of its targets.
        if (line == CompanyLine::Contact) {
            auto [first, last] = splitName(value);
            v[std::string(ContactFirstName)] = first;
            v[std::string(ContactLastName)] = last;
        } else {
            for (std::string_view target : targets)
                v[std::string(target)] = value;
        }
    }

    // The check has to come last, once all the values are set, or it would report elements as
    // empty that are filled later.
    for (PadProblem& problem : checkPad(v))
        out.problems.push_back(std::move(problem));
    return out;
}

Rewritten padOntoBase(std::string_view base, const PadRead& baseRead, const ProgramInfo& sheet,
                      const CompanyLines& company, std::string_view editor)
{
    Exported fresh = padFromSheet(sheet, company, editor);
    // Only the values of the fresh export are used. Its problems describe a new file, while the
    // result here is judged by what the rewritten file holds.
    const std::vector<ElementValue> changes = changedElements(sheet, company, sheetFromPad(baseRead), fresh.values);
    Spliced spliced = spliceValues(base, changes);
    if (!spliced.error.empty())
        return {"", {}, spliced.error};
    // Read again, as the sites will: the changed elements must hold their
    // values and every other element what it held.
    PadRead written = readPad(spliced.bytes);
    if (!written.error.empty())
        return {"", {}, "the file would not be read again: it " + written.error};
    PadValues expected = baseRead.values;
    for (const ElementValue& change : changes) {
        // Emptying an element that the base does not have leaves nothing to expect, so no empty
        // entry is added that the comparison would then miss in the file.
        if (change.value.empty() && !expected.count(change.path))
            continue;
        // The value is expected in its normalized form, as it is compared with text that was read
        // from a file. For a path A/B/C the loop after it drops the entries A and A/B.
        expected[std::string(change.path)] = normalizedValue(change.value, isMultiLine(change.path));
        // An empty element that a new one went into holds elements now.
        for (auto slash = change.path.find('/'); slash != std::string_view::npos; slash = change.path.find('/', slash + 1))
            expected.erase(std::string(change.path.substr(0, slash)));
    }
    // The whole maps are compared, so an unintended change to another element that is read also
    // stops the export, not just a wrong value in a changed one.
    if (written.values != expected)
        return {"", {}, "the file would not hold the values written into it"};

    Rewritten out{std::move(spliced.bytes), std::move(written.problems), ""};
    // An unchanged date leaves the base's own date elements in place, so a sheet text that is no
    // date matters only when the date is among the changes.
    const bool dateChanged = std::any_of(changes.begin(), changes.end(),
                                         [](const ElementValue& change) { return change.path == ReleaseMonth; });
    // writeReleaseDate is called again just for its problem; the values it writes are dropped,
    // since the file already has its date.
    PadValues unused;
    if (auto problem = writeReleaseDate(sheet, unused); problem && dateChanged)
        out.problems.push_back(std::move(*problem));
    // Checks what was read back from the new file, so problems in elements the user never touched
    // are listed as well.
    for (PadProblem& problem : checkPad(written.values))
        out.problems.push_back(std::move(problem));
    return out;
}

}  // namespace velmora::pad
