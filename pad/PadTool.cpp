#include "PadTool.h"

#include "company/CompanyFile.h"
#include "pad/PadExport.h"
#include "pad/PadImport.h"
#include "pad/PadOutput.h"
#include "pad/PadXml.h"
#include "program_info/ProgramInfo.h"
#include "storage/FileReaders.h"
#include "storage/PlainName.h"
#include "storage/PosixFileSystem.h"
#include "storage/RecordFile.h"
#include "storage/Text.h"
#include "storage/Windows1252.h"
#include "storage/WholeFile.h"

#include <optional>
#include <ostream>
#include <string_view>

namespace velmora::pad {

namespace {

constexpr std::string_view program = "velmora-pad";

constexpr std::string_view usage =
    "Usage: velmora-pad export SHEET [--from PADFILE] [-o FILE]\n"
    "       velmora-pad import PADFILE [--company] [--replace]\n"
    "       velmora-pad check PADFILE\n"
    "\n"
    "Gives a release's program-information sheet and company.dat out as a PAD\n"
    "file, the XML that download sites read, and takes a PAD file (2.0 to 4.0) in.\n"
    "The release's PAD file, <name>_<version>.xml beside the sheet, keeps whatever\n"
    "the sheet has no room for.\n"
    "\n"
    "  export SHEET    write SHEET (a <name>_<version>._PI file) and company.dat of\n"
    "                  the current folder as <name>_<version>.xml beside SHEET; when\n"
    "                  that file is there, change in it only the elements of the\n"
    "                  fields that changed since it was imported\n"
    "    --from PADFILE  start from PADFILE instead (last release's, say)\n"
    "    -o FILE       write FILE instead; \"-\" writes to standard output\n"
    "  import PADFILE  write the sheet <name>_<version>._PI in the current folder,\n"
    "                  and keep PADFILE beside it as <name>_<version>.xml\n"
    "    --company     write company.dat too\n"
    "    --replace     replace those files when they exist\n"
    "  check PADFILE   list what a download site would refuse\n"
    "  --help          show this help\n"
    "  --version       show the version\n"
    "\n"
    "Problems and changes go to standard error, one line each.\n"
    "Exit status: 0 done, no problem; 1 problems listed, or import refused to\n"
    "replace a file; 2 a file could not be read, is no PAD file, or could not be\n"
    "written, or the command line is wrong.\n";

// Messages are the window's, which break lines with CR LF; here each is one line.
std::string oneLine(std::string_view text)
{
    // Only the CR LF pair is replaced; a lone CR or LF is copied as it stands.
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            line += ' ';
            ++i;
        } else {
            line += text[i];
        }
    }
    return line;
}

// A file named on the command line: its folder (relative to the working
// folder unless absolute) and its plain name there.
struct Place {
    std::string folder;
    std::string name;
};

std::optional<Place> placeOf(const std::string& given, const std::string& workingFolder)
{
    // "a/b.xml" gives the folder workingFolder + "/a" and the name "b.xml". "/b.xml" needs its own
    // case: cutting before the slash would leave an empty folder, and front() nothing to read.
    // Without a slash the name is taken in the working folder.
    const auto slash = given.rfind('/');
    Place place{workingFolder, given};
    if (slash != std::string::npos) {
        const std::string folder = slash == 0 ? "/" : given.substr(0, slash);
        place.folder = folder.front() == '/' ? folder : workingFolder + "/" + folder;
        place.name = given.substr(slash + 1);
    }
    if (!isPlainName(place.name))
        return std::nullopt;
    return place;
}

// Record 1 of a sheet file, as the window loads it.
Result<ProgramInfo> readSheet(FileSystem& fs, const std::string& name)
{
    auto file = RecordFile::open(fs, name, ProgramInfo::length, OpenMode::Read);
    // A failed open is passed on as head's error, so one test covers both steps and a file that
    // did not open is not read.
    auto head = file ? file->read(1) : Result<std::string>(file.error());
    if (!head)
        return head.error();
    return programInfoFromFile(*head);
}

// A PAD file's bytes and what they read as.
struct PadFile {
    std::string bytes;
    PadRead read;
};

// "<name>_<version>.xml": the sheet's name rule with ".xml" for "._PI".
std::string releasePadName(std::string_view name, std::string_view version)
{
    std::string file = programInfoFileName(name, version);
    return file.replace(file.size() - 4, 4, ".xml");
}

class Tool {
public:
    explicit Tool(const ToolContext& context) : c_(context) {}

    int run(const std::vector<std::string>& args);

private:
    int exportSheet(const std::string& sheet, const std::optional<std::string>& output,
                    const std::optional<std::string>& from);
    int importPad(const std::string& padFile, bool company, bool replace);
    int check(const std::string& padFile);

    // The PAD file as read, or nothing after saying why not, naming it as
    // shown; `what` tells which file it is, when it is not the one the
    // command works on.
    std::optional<PadFile> readPadFile(const std::string& path, const std::string& shown, bool writes,
                                       std::string_view what = "");
    // company.dat as the window shows it, or nothing after saying why not.
    std::optional<CompanyLines> readCompany();
    // What export writes into: the --from file, else the release's PAD file
    // when there is one. Failed when it is there but cannot be read.
    int readBase(const std::optional<std::string>& from, FileSystem& sheetFs, const std::string& release,
                 const std::string& releaseShown, std::optional<PadFile>& base);
    // The export's text where output names, and the line that says so.
    int writeOutput(const std::string& text, const std::string& target, const std::string& shown);
    // What an import will write, each checked before any is written.
    std::optional<int> mayWrite(FileSystem& fs, const std::vector<std::string>& targets, bool replace);

    int fail(std::string_view message)
    {
        c_.err << program << ": " << message << '\n';
        return Failed;
    }
    // An I/O failure, naming the file as the user gave it.
    int fail(IoError error, const std::string& shown)
    {
        error.file = shown;
        return fail(oneLine(describe(error)));
    }
    int wrongUsage(std::string_view message)
    {
        c_.err << program << ": " << message << "\nTry \"velmora-pad --help\".\n";
        return Failed;
    }
    int problemsListed(std::string_view file, const std::vector<PadProblem>& problems)
    {
        listProblems(file, problems);
        return problems.empty() ? Clean : Problems;
    }
    void listProblems(std::string_view file, const std::vector<PadProblem>& problems)
    {
        for (const PadProblem& problem : problems)
            c_.err << file << ": " << problemLine(problem) << '\n';
    }

    const ToolContext& c_;
};

int Tool::run(const std::vector<std::string>& args)
{
    if (args.empty())
        return wrongUsage("no command given");
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            c_.out << usage;
            return Clean;
        }
        if (arg == "--version") {
            c_.out << program << " (Velmora) " << c_.version << '\n';
            return Clean;
        }
    }
    const std::string& command = args[0];
    std::vector<std::string> operands;
    std::optional<std::string> output;
    std::optional<std::string> from;
    bool company = false;
    bool replace = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (command == "export" && arg == "-o") {
            if (++i == args.size())
                return wrongUsage("-o needs a file name");
            output = args[i];
        } else if (command == "export" && arg == "--from") {
            if (++i == args.size())
                return wrongUsage("--from needs a file name");
            from = args[i];
        } else if (command == "import" && arg == "--company") {
            company = true;
        } else if (command == "import" && arg == "--replace") {
            replace = true;
        } else if (arg.size() > 1 && arg.front() == '-') {
            return wrongUsage("unknown option \"" + arg + "\" for " + command);
        } else {
            operands.push_back(arg);
        }
    }
    if (command != "export" && command != "import" && command != "check")
        return wrongUsage("unknown command \"" + command + "\"");
    if (operands.size() != 1)
        return wrongUsage(command + " takes one file");
    if (command == "export")
        return exportSheet(operands[0], output, from);
    if (command == "import")
        return importPad(operands[0], company, replace);
    return check(operands[0]);
}

std::optional<PadFile> Tool::readPadFile(const std::string& path, const std::string& shown, bool writes,
                                        std::string_view what)
{
    const std::string named = "\"" + shown + "\"" + (what.empty() ? "" : " (" + std::string(what) + ")");
    auto place = placeOf(path, c_.workingFolder);
    if (!place) {
        fail(named + " is not the name of a file");
        return std::nullopt;
    }
    PosixFileSystem fs(place->folder);
    PadFile file;
    auto bytes = readWholeFile(fs, place->name, padFileLimit);
    if (!bytes) {
        fail(bytes.error(), shown);
        return std::nullopt;
    }
    file.bytes = std::move(*bytes);
    file.read = readPad(file.bytes);
    if (!file.read.error.empty()) {
        fail(named + " " + file.read.error + (writes ? ". Nothing was written." : "."));
        return std::nullopt;
    }
    return file;
}

int Tool::check(const std::string& padFile)
{
    auto file = readPadFile(padFile, padFile, false);
    if (!file)
        return Failed;
    std::vector<PadProblem> problems = std::move(file->read.problems);
    for (PadProblem& problem : checkPad(file->read.values))
        problems.push_back(std::move(problem));
    return problemsListed(padFile, problems);
}

int Tool::exportSheet(const std::string& sheet, const std::optional<std::string>& output,
                      const std::optional<std::string>& from)
{
    auto sheetPlace = placeOf(sheet, c_.workingFolder);
    if (!sheetPlace)
        return fail("\"" + sheet + "\" is not the name of a file");
    PosixFileSystem sheetFs(sheetPlace->folder);
    auto read = readSheet(sheetFs, sheetPlace->name);
    if (!read)
        return fail(read.error(), sheet);
    const ProgramInfo& record = *read;

    auto company = readCompany();
    if (!company)
        return Failed;

    // The release's PAD file, under the sheet's Windows-1252 name as the
    // window forms names, beside the sheet; shown in UTF-8.
    const std::string releaseName = releasePadName(record.text(ProgramInfo::Name), record.text(ProgramInfo::Ver));
    if (auto refusal = plainNameRefusal(releaseName))
        return fail(oneLine(utf8FromCp1252(*refusal)));
    const std::string folder = sheet.substr(0, sheet.rfind('/') + 1);
    const std::string release = folder + releaseName;
    const std::string releaseShown = folder + utf8FromCp1252(releaseName);

    std::optional<PadFile> base;
    if (int status = readBase(from, sheetFs, release, releaseShown, base); status != Clean)
        return status;

    const std::string editor = "Velmora " + c_.version;
    std::string text;
    std::vector<PadProblem> problems;
    if (base) {
        Rewritten rewritten = padOntoBase(base->bytes, base->read, record, *company, editor);
        if (!rewritten.error.empty())
            return fail("the sheet's changes could not be written into \"" + (from ? *from : releaseShown) +
                        "\": " + rewritten.error + ". Nothing was written.");
        text = std::move(rewritten.text);
        problems = std::move(rewritten.problems);
    } else {
        Exported exported = padFromSheet(record, *company, editor);
        text = writePad(exported.values);
        problems = std::move(exported.problems);
    }

    const std::string target = output ? *output : release;
    const std::string shown = output ? *output : releaseShown;
    if (int status = writeOutput(text, target, shown); status != Clean)
        return status;
    return problemsListed(target == "-" ? "(standard output)" : shown, problems);
}

std::optional<CompanyLines> Tool::readCompany()
{
    // A line the file lacks (or the whole file) keeps its default text, as
    // in the window, and so gives the company's elements nothing; the check
    // says which of them a site needs.
    CompanyLines company;
    for (std::size_t i = 0; i < company.size(); ++i)
        company[i] = companyFieldTexts[i].defaultText;
    PosixFileSystem fs(c_.workingFolder);
    const std::string name(companyFileName);
    auto state = fs.state(name);
    if (!state) {
        fail(state.error(), name);
        return std::nullopt;
    }
    if (*state == FileState::Missing)
        return company;
    auto lines = readFirstLines(fs, name, companyLineCount, companyLinesLimit);
    if (!lines) {
        fail(lines.error(), name);
        return std::nullopt;
    }
    for (std::size_t i = 0; i < lines->size(); ++i)
        company[i] = std::move((*lines)[i]);
    return company;
}

int Tool::readBase(const std::optional<std::string>& from, FileSystem& sheetFs, const std::string& release,
                   const std::string& releaseShown, std::optional<PadFile>& base)
{
    if (from) {
        base = readPadFile(*from, *from, true);
        return base ? Clean : Failed;
    }
    auto state = sheetFs.state(release.substr(release.rfind('/') + 1));
    if (!state)
        return fail(state.error(), releaseShown);
    if (*state == FileState::Missing)
        return Clean;
    base = readPadFile(release, releaseShown, true, "the release's PAD file; mend it or give --from");
    return base ? Clean : Failed;
}

int Tool::writeOutput(const std::string& text, const std::string& target, const std::string& shown)
{
    const auto intoStream = [&](std::ostream& stream, std::string_view name) {
        stream << text;
        stream.flush();
        return stream ? Clean : fail("Could not write to " + std::string(name) + ".");
    };
    if (target == "-")
        return intoStream(c_.out, "standard output");
    auto place = placeOf(target, c_.workingFolder);
    if (!place)
        return fail("\"" + shown + "\" is not the name of a file");
    const std::string path = place->folder + "/" + place->name;
    auto destination = destinationOf(path, shown);
    if (!destination)
        return fail(destination.error(), shown);
    switch (*destination) {
    case Destination::StandardOutput:
        return intoStream(c_.out, "standard output");
    case Destination::StandardError:
        if (int status = intoStream(c_.err, "standard error"); status != Clean)
            return status;
        break;
    case Destination::Device:
        if (Status written = writeIntoDevice(path, shown, text); !written)
            return fail(written.error(), shown);
        break;
    case Destination::File: {
        // Export changes no file of Velmora's, so it takes no folder lock:
        // the replace alone keeps the file whole.
        PosixFileSystem outFs(place->folder);
        if (Status written = replaceFile(outFs, place->name, text); !written)
            return fail(written.error(), shown);
        break;
    }
    }
    c_.out << "Wrote \"" << shown << "\".\n";
    return Clean;
}

int Tool::importPad(const std::string& padFile, bool company, bool replace)
{
    auto file = readPadFile(padFile, padFile, true);
    if (!file)
        return Failed;
    const Imported imported = sheetFromPad(file->read);

    const std::string& programName = *imported.sheet[ProgramInfo::Name];
    if (trim(programName).empty()) {
        c_.err << program << ": \"" << padFile << "\" names no program (" << fullPath(path::ProgramName)
               << " is empty). Nothing was written.\n";
        return Problems;
    }
    const std::string& version = *imported.sheet[ProgramInfo::Ver];
    const std::string sheetName = programInfoFileName(programName, version);
    const std::string releaseName = releasePadName(programName, version);
    for (const std::string& name : {sheetName, releaseName}) {
        if (auto refusal = plainNameRefusal(name)) {
            c_.err << program << ": " << oneLine(utf8FromCp1252(*refusal)) << '\n';
            return Problems;
        }
    }

    PosixFileSystem fs(c_.workingFolder);
    std::vector<std::string> targets = {sheetName};
    if (company)
        targets.emplace_back(companyFileName);
    // The one lock velmora-pad takes: import writes the files the window
    // reads, so it waits its turn with the window's commands. It covers the
    // folder of each file it may write, the release's PAD file included,
    // before any of them is read.
    std::vector<std::string> locked = targets;
    locked.push_back(releaseName);
    auto lock = FolderLock::take(fs, locked);
    if (!lock)
        return fail(oneLine(describe(lock.error())));

    // The release's PAD file is the file read, unless that is it already or
    // holds these very bytes.
    bool keepCopy = true;
    if (auto existing = fs.state(releaseName); existing && *existing != FileState::Missing) {
        auto bytes = readWholeFile(fs, releaseName, padFileLimit);
        keepCopy = !(bytes && *bytes == file->bytes);
    }
    if (keepCopy)
        targets.push_back(releaseName);
    if (auto refused = mayWrite(fs, targets, replace))
        return *refused;

    // As the window saves: the fields PAD has no element for and the
    // reserved ones keep what a sheet being replaced holds, and whatever
    // follows its first record is carried over.
    std::optional<ProgramInfo> existingSheet;
    if (auto state = fs.state(sheetName); state && *state != FileState::Missing) {
        auto opened = openWithSize(fs, sheetName, OpenMode::Read);
        if (opened && opened->size > 0) {
            auto read = readSheet(fs, sheetName);
            if (!read)
                return fail(read.error(), utf8FromCp1252(sheetName));
            existingSheet = std::move(*read);
        }
    }
    ProgramInfo record = existingSheet.value_or(ProgramInfo{});
    for (std::size_t i = 0; i < imported.sheet.size(); ++i)
        if (imported.sheet[i] || !existingSheet)
            record.setText(i, imported.sheet[i].value_or(""));

    // The PAD file first: a sheet is never left without the file that holds
    // what it could not.
    const std::string releaseShown = utf8FromCp1252(releaseName);
    if (keepCopy) {
        if (Status saved = replaceFile(fs, releaseName, file->bytes); !saved)
            return fail(saved.error(), releaseShown);
        c_.out << "Wrote \"" << releaseShown << "\".\n";
    }
    if (Status saved = replaceFileStart(fs, sheetName, record.bytes); !saved)
        return fail(saved.error(), utf8FromCp1252(sheetName));
    c_.out << "Wrote \"" << utf8FromCp1252(sheetName) << "\".\n";
    if (company) {
        std::vector<std::string_view> lines(imported.company.begin(), imported.company.end());
        if (Status saved = replaceFile(fs, std::string(companyFileName), companyFileText(lines)); !saved)
            return fail(saved.error(), std::string(companyFileName));
        c_.out << "Wrote \"" << companyFileName << "\".\n";
    }

    listProblems(padFile, file->read.problems);
    const std::string_view companyElements = "Company_Info/";
    for (const NotHeld& element : imported.notHeld)
        if (company || element.path.rfind(companyElements, 0) != 0)
            c_.err << padFile << ": " << fullPath(element.path) << ": " << element.reason << "; kept in \""
                   << releaseShown << "\"\n";
    return Clean;
}

std::optional<int> Tool::mayWrite(FileSystem& fs, const std::vector<std::string>& targets, bool replace)
{
    for (const std::string& target : targets) {
        const std::string shown = utf8FromCp1252(target);
        auto state = changeableState(fs, target, "save");
        if (!state)
            return fail(state.error(), shown);
        if (Status may = fs.mayChange(target, Change::Replace); !may)
            return fail(may.error(), shown);
        if (*state == FileState::Missing)
            continue;
        // As the window's save asks only over a file that holds data, an
        // empty one is written as a new one.
        auto opened = openWithSize(fs, target, OpenMode::Read);
        if (!opened)
            return fail(opened.error(), shown);
        if (opened->size > 0 && !replace) {
            c_.err << program << ": \"" << shown << "\" already exists; give --replace to replace it. Nothing was "
                   << "written.\n";
            return Problems;
        }
    }
    return std::nullopt;
}

}  // namespace

int runPadTool(const std::vector<std::string>& args, const ToolContext& context)
{
    return Tool(context).run(args);
}

}  // namespace velmora::pad
