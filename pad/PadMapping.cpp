/*
 * Carries a release's texts between the sheet, company.dat and PAD elements in both directions,
 * with two tables for the plain pairs and separate steps for the date, the descriptions, the
 * emails and the contact's name. On export exportText converts each text, the result is stored
 * under its path, and the finished values are checked. On import an Importer picks the first
 * filled element, fits it to its field and notes what was altered in changes. A bad value stops
 * neither direction; the others are still carried over.
 */
#include "PadMapping.h"

#include "pad/PadDate.h"
#include "storage/Windows1252.h"

namespace velmora::pad {

namespace {

using namespace path;

using Field = ProgramInfo::Field;

// The sheet fields that map to exactly one element each way.
struct OneToOne {
    Field field;
    std::string_view path;
};
// Both directions loop over this table, so one row serves export and import at once. Its path
// belongs in readPaths() and writtenPaths() too. Desc200 goes to the element that holds 250
// characters.
constexpr OneToOne sheetElements[] = {
    {ProgramInfo::Name, ProgramName},
    {ProgramInfo::Ver, ProgramVersion},
    {ProgramInfo::Bytes, SizeBytes},
    {ProgramInfo::KB, SizeK},
    {ProgramInfo::MB, SizeMB},
    {ProgramInfo::Status, ProgramType},
    {ProgramInfo::Cost, CostDollars},
    {ProgramInfo::Platform, OsSupport},
    {ProgramInfo::Category, Category},
    {ProgramInfo::SysReq, SystemRequirements},
    {ProgramInfo::PrimaryDL, PrimaryDownload},
    {ProgramInfo::SecondaryDL, SecondaryDownload},
    {ProgramInfo::InfoHTML, InfoUrl},
    {ProgramInfo::ScreenShotDL, ScreenshotUrl},
    {ProgramInfo::Desc200, Desc250},
};

struct CompanyElement {
    CompanyLine::Index line;
    std::string_view path;
};
constexpr CompanyElement companyElements[] = {
    {CompanyLine::Name, CompanyName}, {CompanyLine::Address1, Address1}, {CompanyLine::Address2, Address2},
    {CompanyLine::Phone, GeneralPhone}, {CompanyLine::Fax, FaxPhone},    {CompanyLine::HomePage, WebSite},
};

constexpr std::string_view blanks = " \t\r\n";

// The result is a view into text, which must outlive it. A text of blanks alone returns early, as
// there is then no first character to count from.
std::string_view trimBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool isMultiLine(std::size_t field) { return field == ProgramInfo::Desc200 || field == ProgramInfo::Desc500; }

// ---- Export ----

// A field's Windows-1252 text as an element's UTF-8 value. A default text
// longer than its field is stored cut ("Shareware Freeware" as "Shareware ")
// and then cannot be told from a typed one, so it is exported as it stands.
std::string exportText(std::string_view raw, std::string_view defaultText)
{
    std::string text;
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const auto c = static_cast<unsigned char>(raw[i]);
        if (c == '\r') {
            text += '\n';
            if (i + 1 < raw.size() && raw[i + 1] == '\n')
                ++i;
        } else {
            // XML 1.0 holds no control character but tab and line breaks.
            text += c < 0x20 && c != '\t' && c != '\n' ? ' ' : raw[i];
        }
    }
    // Trimmed first so that blanks around the text do not keep it from matching the default; the
    // conversion comes last, as the comparison is made on the field's own bytes.
    const std::string_view trimmedText = trimBlanks(text);
    if (trimmedText == defaultText)
        return "";
    return utf8FromCp1252(trimmedText);
}

// "First Middle Last" as "First Middle" and "Last".
std::pair<std::string, std::string> splitName(const std::string& name)
{
    // The last space divides, and a single word is all first name: "Ann B Lee" gives "Ann B" and
    // "Lee", "Ann" gives "Ann" and "". Import joins the two with one space again.
    const auto space = name.rfind(' ');
    if (space == std::string::npos)
        return {name, ""};
    return {std::string(trimBlanks(name.substr(0, space))), name.substr(space + 1)};
}

// ---- Import ----

class Importer {
public:
    explicit Importer(const PadValues& values) : values_(values) {}

    std::vector<ImportChange> changes;

    // The first of the paths with a value, made ready for a field of the
    // given width (0: none) and kind.
    std::string take(std::initializer_list<std::string_view> paths, std::string_view field, std::size_t width,
                     bool multiLine)
    {
        std::string_view value;
        for (std::string_view path : paths)
            if (value = trimBlanks(valueAt(values_, path)); !value.empty())
                break;
        return fit(value, field, width, multiLine);
    }

    std::string fit(std::string_view value, std::string_view field, std::size_t width, bool multiLine)
    {
        // Converted before anything is measured: a character of several UTF-8 bytes becomes one
        // byte here, and width counts these bytes.
        Cp1252Text converted = cp1252FromUtf8(value);
        if (converted.replaced)
            note(field, std::to_string(converted.replaced) + (converted.replaced == 1 ? " character" : " characters") +
                            " without a Windows-1252 form became \"?\"");
        // XML reads every line break as LF, but a character reference can
        // still give a CR: CR LF, a lone CR and a lone LF are each one break.
        std::string text;
        bool joined = false;
        const std::string& bytes = converted.bytes;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] != '\r' && bytes[i] != '\n') {
                text += bytes[i];
                continue;
            }
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            // A break takes two bytes in a multi-line field, so the width is tested only after
            // this loop: "1234\n56789" is 10 bytes, becomes 11 and is cut at a width of 10.
            text += multiLine ? "\r\n" : " ";
            joined = joined || !multiLine;
        }
        if (joined)
            note(field, "line breaks became spaces");
        if (width && text.size() > width) {
            note(field, "cut at the field's width, " + std::to_string(width) + " characters, from " +
                            std::to_string(text.size()));
            text.resize(width);
        }
        return text;
    }

    void note(std::string_view field, std::string message) { changes.push_back({std::string(field), std::move(message)}); }

private:
    const PadValues& values_;
};

std::string releaseDate(const PadValues& values, Importer& importer)
{
    const std::string_view month = trimBlanks(valueAt(values, ReleaseMonth));
    const std::string_view day = trimBlanks(valueAt(values, ReleaseDay));
    const std::string_view year = trimBlanks(valueAt(values, ReleaseYear));
    const std::string_view caption = sheetFieldTexts[ProgramInfo::Release].caption;
    if (month.empty() && day.empty() && year.empty())
        return "";
    auto date = dateFromParts(month, day, year);
    if (!date) {
        importer.note(caption, "left empty: month \"" + std::string(month) + "\", day \"" + std::string(day) +
                                   "\" and year \"" + std::string(year) + "\" are not a date");
        return "";
    }
    // sheetText keeps two digits and dateFromSheet puts 20 before them: 1999 becomes "99" and
    // reads back as 2099. The date is stored all the same, with this note.
    if (date->year < 2000 || date->year > 2099)
        importer.note(caption, "the year " + std::to_string(date->year) +
                                   " is kept as its last two digits, which read as 20yy");
    return sheetText(*date);
}

}  // namespace

Exported padFromSheet(const ProgramInfo& sheet, const CompanyLines& company, std::string_view editor)
{
    Exported out;
    PadValues& v = out.values;
    const auto field = [&](std::size_t i) { return exportText(sheet.text(i), sheetFieldTexts[i].defaultText); };
    const auto line = [&](CompanyLine::Index i) { return exportText(company[i], companyFieldTexts[i].defaultText); };

    v[std::string(PadVersion)] = writtenVersion;
    v[std::string(PadEditor)] = editor;
    for (const OneToOne& one : sheetElements)
        v[std::string(one.path)] = field(one.field);

    // A text that is no date leaves three required elements absent, so the list holds four lines
    // for it: the one added here and, after it, checkPad's for month, day and year.
    if (const std::string release = field(ProgramInfo::Release); !release.empty()) {
        if (auto date = dateFromSheet(release)) {
            char part[8];
            std::snprintf(part, sizeof part, "%02d", date->month);
            v[std::string(ReleaseMonth)] = part;
            std::snprintf(part, sizeof part, "%02d", date->day);
            v[std::string(ReleaseDay)] = part;
            v[std::string(ReleaseYear)] = std::to_string(date->year);
        } else {
            out.problems.push_back({std::string(ReleaseMonth), "the sheet's Date of Release \"" + release +
                                                                   "\" is not a date, so the release date is empty"});
        }
    }

    const std::string oneLine = field(ProgramInfo::OneLine);
    v[std::string(Desc80)] = oneLine;
    // Left out rather than cut when longer, so a line of 46 to 80 characters fills Desc80 alone.
    // Desc45 is not a required element, and import asks for Desc80 first, so the text still comes
    // back whole.
    if (utf8Length(oneLine) <= 45)
        v[std::string(Desc45)] = oneLine;
    // Both elements get the full text; one over 450 characters is reported by checkPad and still
    // kept in both.
    const std::string desc500 = field(ProgramInfo::Desc500);
    v[std::string(Desc450)] = desc500;
    v[std::string(Desc2000)] = desc500;

    for (const CompanyElement& element : companyElements)
        v[std::string(element.path)] = line(element.line);
    auto [first, last] = splitName(line(CompanyLine::Contact));
    v[std::string(ContactFirstName)] = first;
    v[std::string(ContactLastName)] = last;
    const std::string email = line(CompanyLine::Email);
    for (std::string_view path : {ContactEmail, AuthorEmail, GeneralEmail})
        v[std::string(path)] = email;

    // Runs last, once the elements are set; a required one filled after this would be listed as
    // empty.
    for (PadProblem& problem : checkPad(v))
        out.problems.push_back(std::move(problem));
    return out;
}

Imported sheetFromPad(const PadValues& values)
{
    Imported in;
    Importer importer(values);
    const auto sheetField = [&](std::size_t i, std::initializer_list<std::string_view> paths) {
        // Sets the optional even when no element has text, so a mapped field is never nullopt.
        // importPad relies on this when it dereferences the name and version, and an empty element
        // thereby clears the field of a sheet being replaced.
        in.sheet[i] = importer.take(paths, sheetFieldTexts[i].caption, ProgramInfo::textFields[i].width, isMultiLine(i));
    };
    for (const OneToOne& one : sheetElements)
        sheetField(one.field, {one.path});
    // The order of the paths is the order of preference: the shorter description serves only when
    // the longer one is blank.
    sheetField(ProgramInfo::OneLine, {Desc80, Desc45});
    sheetField(ProgramInfo::Desc500, {Desc2000, Desc450});
    in.sheet[ProgramInfo::Release] = releaseDate(values, importer);

    const auto companyCaption = [](CompanyLine::Index i) {
        return "Company " + std::string(companyFieldTexts[i].caption);
    };
    const auto companyLine = [&](CompanyLine::Index i, std::initializer_list<std::string_view> paths) {
        // Width 0 means these lines are not cut. The caption is a temporary that lasts for the
        // call, and note copies it into the change.
        in.company[i] = importer.take(paths, companyCaption(i), 0, false);
    };
    for (const CompanyElement& element : companyElements)
        companyLine(element.line, {element.path});
    companyLine(CompanyLine::Email, {ContactEmail, AuthorEmail, GeneralEmail});
    // Trimming the joined text removes the space that a missing first or last name leaves: "" and
    // "Lee" give "Lee".
    const std::string contact = std::string(trimBlanks(valueAt(values, ContactFirstName))) + " " +
                                std::string(trimBlanks(valueAt(values, ContactLastName)));
    in.company[CompanyLine::Contact] =
        importer.fit(trimBlanks(contact), companyCaption(CompanyLine::Contact), 0, false);

    in.changes = std::move(importer.changes);
    return in;
}

}  // namespace velmora::pad
