#include "PadTool.h"

#include "company/CompanyFile.h"
#include "pad/PadMapping.h"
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
    "Usage: velmora-pad export SHEET [-o FILE]\n"
    "       velmora-pad import PADFILE [--company] [--replace]\n"
    "       velmora-pad check PADFILE\n"
    "\n"
    "Gives a release's program-information sheet and company.dat out as a PAD 3.10\n"
    "file, the XML that download sites read, and takes a PAD file (2.0 to 4.0) in.\n"
    "\n"
    "  export SHEET    write SHEET (a <name>_<version>._PI file) and company.dat of\n"
    "                  the current folder as <name>_<version>.xml beside SHEET\n"
    "    -o FILE       write FILE instead; \"-\" writes to standard output\n"
    "  import PADFILE  write the sheet <name>_<version>._PI in the current folder\n"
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
    auto head = file ? file->read(1) : Result<std::string>(file.error());
    if (!head)
        return head.error();
    return programInfoFromFile(*head);
}

class Tool {
public:
    explicit Tool(const ToolContext& context) : c_(context) {}

    int run(const std::vector<std::string>& args);

private:
    int exportSheet(const std::string& sheet, const std::optional<std::string>& output);
    int importPad(const std::string& padFile, bool company, bool replace);
    int check(const std::string& padFile);

    // The PAD file's values, or nothing after saying why not.
    std::optional<PadValues> readPadFile(const std::string& given, bool writes);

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
    bool company = false;
    bool replace = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (command == "export" && arg == "-o") {
            if (++i == args.size())
                return wrongUsage("-o needs a file name");
            output = args[i];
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
        return exportSheet(operands[0], output);
    if (command == "import")
        return importPad(operands[0], company, replace);
    return check(operands[0]);
}

std::optional<PadValues> Tool::readPadFile(const std::string& given, bool writes)
{
    auto place = placeOf(given, c_.workingFolder);
    if (!place) {
        fail("\"" + given + "\" is not the name of a file");
        return std::nullopt;
    }
    PosixFileSystem fs(place->folder);
    auto bytes = readWholeFile(fs, place->name, padFileLimit);
    if (!bytes) {
        fail(bytes.error(), given);
        return std::nullopt;
    }
    PadRead read = readPad(*bytes);
    if (!read.error.empty()) {
        fail("\"" + given + "\" " + read.error + (writes ? ". Nothing was written." : "."));
        return std::nullopt;
    }
    return std::move(read.values);
}

int Tool::check(const std::string& padFile)
{
    auto values = readPadFile(padFile, false);
    if (!values)
        return Failed;
    const auto problems = checkPad(*values);
    listProblems(padFile, problems);
    return problems.empty() ? Clean : Problems;
}

int Tool::exportSheet(const std::string& sheet, const std::optional<std::string>& output)
{
    auto sheetPlace = placeOf(sheet, c_.workingFolder);
    if (!sheetPlace)
        return fail("\"" + sheet + "\" is not the name of a file");
    PosixFileSystem sheetFs(sheetPlace->folder);
    auto read = readSheet(sheetFs, sheetPlace->name);
    if (!read)
        return fail(read.error(), sheet);
    const ProgramInfo& record = *read;

    // A missing company.dat leaves the company's elements empty, and the
    // check says which of them a site needs.
    CompanyLines company;
    PosixFileSystem workFs(c_.workingFolder);
    const std::string companyName(companyFileName);
    auto state = workFs.state(companyName);
    if (!state)
        return fail(state.error(), companyName);
    if (*state != FileState::Missing) {
        auto lines = readFirstLines(workFs, companyName, companyLineCount, companyLinesLimit);
        if (!lines)
            return fail(lines.error(), companyName);
        for (std::size_t i = 0; i < lines->size(); ++i)
            company[i] = std::move((*lines)[i]);
    }

    const Exported exported = padFromSheet(record, company, "Velmora " + c_.version);
    const std::string text = writePad(exported.values);

    if (output && *output == "-") {
        c_.out << text;
        c_.out.flush();
        listProblems("(standard output)", exported.problems);
        return exported.problems.empty() ? Clean : Problems;
    }
    // By default beside the sheet, under the sheet's Windows-1252 name as the
    // window forms names; shown in UTF-8.
    std::string target;
    std::string shown;
    if (output) {
        target = shown = *output;
    } else {
        // The sheet's own name rule, with ".xml" for "._PI".
        std::string name = programInfoFileName(record.text(ProgramInfo::Name), record.text(ProgramInfo::Ver));
        name.replace(name.size() - 4, 4, ".xml");
        if (auto refusal = plainNameRefusal(name))
            return fail(oneLine(utf8FromCp1252(*refusal)));
        const std::string folder = sheet.substr(0, sheet.rfind('/') + 1);
        target = folder + name;
        shown = folder + utf8FromCp1252(name);
    }
    auto place = placeOf(target, c_.workingFolder);
    if (!place)
        return fail("\"" + shown + "\" is not the name of a file");
    PosixFileSystem outFs(place->folder);
    auto lock = FolderLock::take(outFs, {place->name});
    if (!lock)
        return fail(oneLine(describe(lock.error())));
    if (Status written = replaceFile(outFs, place->name, text); !written)
        return fail(written.error(), shown);
    c_.out << "Wrote \"" << shown << "\".\n";
    listProblems(shown, exported.problems);
    return exported.problems.empty() ? Clean : Problems;
}

int Tool::importPad(const std::string& padFile, bool company, bool replace)
{
    auto values = readPadFile(padFile, true);
    if (!values)
        return Failed;
    const Imported imported = sheetFromPad(*values);
    for (const ImportChange& change : imported.changes)
        c_.err << padFile << ": " << change.field << ": " << change.message << '\n';

    const std::string& programName = *imported.sheet[ProgramInfo::Name];
    if (trim(programName).empty()) {
        c_.err << program << ": \"" << padFile << "\" names no program (" << fullPath(path::ProgramName)
               << " is empty). Nothing was written.\n";
        return Problems;
    }
    const std::string sheetName = programInfoFileName(programName, *imported.sheet[ProgramInfo::Ver]);
    if (auto refusal = plainNameRefusal(sheetName)) {
        c_.err << program << ": " << oneLine(utf8FromCp1252(*refusal)) << '\n';
        return Problems;
    }

    PosixFileSystem fs(c_.workingFolder);
    std::vector<std::string> targets = {sheetName};
    if (company)
        targets.emplace_back(companyFileName);
    auto lock = FolderLock::take(fs, targets);
    if (!lock)
        return fail(oneLine(describe(lock.error())));
    std::optional<ProgramInfo> existingSheet;
    for (const std::string& target : targets) {
        auto state = changeableState(fs, target, "save");
        if (!state)
            return fail(state.error(), utf8FromCp1252(target));
        if (*state == FileState::Missing)
            continue;
        // As the window's save asks only over a file that holds data, an
        // empty one is written as a new one.
        auto opened = openWithSize(fs, target, OpenMode::Read);
        if (!opened)
            return fail(opened.error(), utf8FromCp1252(target));
        if (opened->size == 0)
            continue;
        if (!replace) {
            c_.err << program << ": \"" << utf8FromCp1252(target)
                   << "\" already exists; give --replace to replace it. Nothing was written.\n";
            return Problems;
        }
        if (target == sheetName) {
            auto read = readSheet(fs, target);
            if (!read)
                return fail(read.error(), utf8FromCp1252(target));
            existingSheet = std::move(*read);
        }
    }

    // As the window saves: the fields PAD has no element for and the
    // reserved ones keep what a sheet being replaced holds, and whatever
    // follows its first record is carried over.
    ProgramInfo record = existingSheet.value_or(ProgramInfo{});
    for (std::size_t i = 0; i < imported.sheet.size(); ++i)
        if (imported.sheet[i] || !existingSheet)
            record.setText(i, imported.sheet[i].value_or(""));
    if (Status saved = replaceFileStart(fs, sheetName, record.bytes); !saved)
        return fail(saved.error(), utf8FromCp1252(sheetName));
    c_.out << "Wrote \"" << utf8FromCp1252(sheetName) << "\".\n";
    if (company) {
        std::vector<std::string_view> lines(imported.company.begin(), imported.company.end());
        if (Status saved = replaceFile(fs, std::string(companyFileName), companyFileText(lines)); !saved)
            return fail(saved.error(), std::string(companyFileName));
        c_.out << "Wrote \"" << companyFileName << "\".\n";
    }
    return Clean;
}

}  // namespace

int runPadTool(const std::vector<std::string>& args, const ToolContext& context)
{
    return Tool(context).run(args);
}

}  // namespace velmora::pad
