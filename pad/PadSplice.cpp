/*
 * Sets element values in an XML text by changing only the bytes concerned, so that layout,
 * comments and unknown elements stay as they were. The parsed document serves to find elements;
 * their offsets lead back into the base text, where spanOf measures them. Splicer is used in a
 * fixed order: parse, then set for each value, then result. Replacements are recorded at once,
 * while elements to add are gathered under their nearest existing parent until result places them.
 * Every edit refers to offsets in the unchanged base, and result applies them in one pass.
 */
#include "PadSplice.h"

#include "pad/PadDocument.h"
#include "pad/PadFields.h"
#include "pad/PadText.h"
#include "pad/PadXml.h"

#include <algorithm>
#include <map>
#include <optional>

namespace velmora::pad {

namespace {

constexpr std::size_t npos = std::string_view::npos;

// Offset just past the markup that begins with the "<" at `at`: a comment,
// a CDATA section, a processing instruction or a tag, whose quoted
// attribute values may hold ">".
std::size_t pastMarkup(std::string_view text, std::size_t at)
{
    // Searches from past the opening mark, so that the mark's own characters cannot serve as the
    // end, as the dashes of "<!-->" otherwise would.
    const auto pastEnd = [&](std::string_view end, std::size_t from) {
        const std::size_t found = text.find(end, from);
        return found == npos ? npos : found + end.size();
    };
    if (text.compare(at, 4, "<!--") == 0)
        return pastEnd("-->", at + 4);
    if (text.compare(at, 9, "<![CDATA[") == 0)
        return pastEnd("]]>", at + 9);
    if (text.compare(at, 2, "<?") == 0)
        return pastEnd("?>", at + 2);
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == '"' || text[i] == '\'') {
            // Jumps to the closing quote, so in <A b=">"> the quoted ">" does not end the tag. A
            // quote that is never closed gives npos.
            i = text.find(text[i], i + 1);
            if (i == npos)
                return npos;
        } else if (text[i] == '>') {
            return i + 1;
        }
    }
    return npos;
}

// Where an element's bytes lie: [begin, end), its content [contentBegin, contentEnd).
struct Span {
    std::size_t begin = 0;
    std::size_t contentBegin = 0;
    std::size_t contentEnd = 0;
    std::size_t end = 0;
    bool emptyTag = false;  // <X/>: contentBegin, contentEnd and end lie past it
};

std::optional<Span> spanOf(std::string_view text, pugi::xml_node element)
{
    // The parser reports where the element's name begins, or a negative number when it has no
    // offset. The "<" just before the name confirms that the offset fits this text.
    const std::ptrdiff_t name = element.offset_debug();
    if (name < 1 || static_cast<std::size_t>(name) >= text.size() || text[static_cast<std::size_t>(name) - 1] != '<')
        return std::nullopt;
    Span span;
    span.begin = static_cast<std::size_t>(name) - 1;
    const std::size_t tagEnd = pastMarkup(text, span.begin);
    if (tagEnd == npos)
        return std::nullopt;
    span.contentBegin = span.contentEnd = span.end = tagEnd;
    // The tag's ">" stands at tagEnd - 1, so a "/" right before it marks an element without an end
    // tag.
    span.emptyTag = text[tagEnd - 2] == '/';
    if (span.emptyTag)
        return span;
    // Counts open tags without comparing names, which is enough because the text has been parsed
    // as well-formed. In <A><B>x</B></A>, depth goes 1, 2, 1, 0, giving A the content [3, 11) and
    // the end 15.
    for (std::size_t at = tagEnd, depth = 1;;) {
        const std::size_t open = text.find('<', at);
        if (open == npos)
            return std::nullopt;
        // Comments and CDATA sections are passed over whole, so a "<" inside them does not disturb
        // the depth.
        const std::size_t past = pastMarkup(text, open);
        if (past == npos)
            return std::nullopt;
        if (text.compare(open, 2, "</") == 0) {
            if (--depth == 0) {
                span.contentEnd = open;
                span.end = past;
                return span;
            }
        } else if (text.compare(open, 2, "<!") != 0 && text.compare(open, 2, "<?") != 0 && text[past - 2] != '/') {
            ++depth;
        }
        at = past;
    }
}

// The line break and indentation before offset `at` when nothing but them
// stands between the line's start and `at`; empty when something does.
std::string_view leadBefore(std::string_view text, std::size_t at)
{
    std::size_t first = at;
    while (first > 0 && (text[first - 1] == ' ' || text[first - 1] == '\t'))
        --first;
    if (first == 0 || text[first - 1] != '\n')
        return {};
    --first;
    // Takes the CR along, so that repeating the lead repeats the file's own kind of line break.
    if (first > 0 && text[first - 1] == '\r')
        --first;
    return text.substr(first, at - first);
}

// An empty lead works too: npos + 1 wraps to 0, and the result is empty.
std::string_view indentationOf(std::string_view lead) { return lead.substr(lead.find('\n') + 1); }

std::string pathOf(pugi::xml_node element)
{
    std::string path;
    // Stops below the document element, so paths leave out the root's name and the root itself has
    // the empty path.
    for (pugi::xml_node at = element; at.parent() && at.parent().parent(); at = at.parent())
        path = path.empty() ? std::string(at.name()) : std::string(at.name()) + "/" + path;
    return path;
}

// Where a path falls in PAD's order: the first written element at or under it.
std::optional<std::size_t> padOrderOf(std::string_view path)
{
    // The "/" after the prefix keeps a name from matching a longer one that begins with it.
    // Elements that are not among the written paths give nullopt and have no place in the order.
    const auto& paths = writtenPaths();
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (paths[i] == path || (paths[i].size() > path.size() && paths[i].substr(0, path.size()) == path &&
                                 paths[i][path.size()] == '/'))
            return i;
    return std::nullopt;
}

// An element to add, with what it holds.
struct NewElement {
    std::string name;
    // Used only when there are no children; rendered writes one or the other.
    std::string value;
    std::vector<NewElement> children;
};

// Replaces [begin, end) of the base text with text; equal offsets make it an insertion.
struct Edit {
    std::size_t begin;
    std::size_t end;
    std::string text;
};

// Keeps views into the base text, which must outlive it. After a failure error is set and the
// bytes are not to be used.
class Splicer {
public:
    explicit Splicer(std::string_view base) : text_(base) {}

    std::string error;

    bool parse()
    {
        if (!parseRaw(document_, text_)) {
            error = "it is no longer well-formed";
            return false;
        }
        root_ = document_.document_element();
        const std::size_t firstBreak = text_.find('\n');
        // The first line break decides for the whole file; a file without one gets LF.
        lineBreak_ = firstBreak != npos && firstBreak > 0 && text_[firstBreak - 1] == '\r' ? "\r\n" : "\n";
        // The indentation one level adds, as the root's first child shows it;
        // a file with no line breaks between its elements gets none either.
        if (pugi::xml_node first = root_.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; })) {
            if (auto span = spanOf(text_, first)) {
                const std::string_view lead = leadBefore(text_, span->begin);
                laidOut_ = !lead.empty();
                unit_ = indentationOf(lead);
            }
        }
        return true;
    }

    void set(std::string_view path, const std::string& value)
    {
        pugi::xml_node at = root_;
        std::size_t begin = 0;
        // Goes down one name per round. When all names are found, begin ends past the path's size:
        // for "A/B" it runs 0, 2, 4. On a break it still points at the first missing name, which
        // addMissing continues from.
        for (std::size_t end; begin <= path.size(); begin = end + 1) {
            end = std::min(path.find('/', begin), path.size());
            pugi::xml_node child = at.child(std::string(path.substr(begin, end - begin)).c_str());
            if (!child)
                break;
            at = child;
        }
        if (begin > path.size())
            return replaceText(at, value);
        // An element that is missing needs no change to be empty.
        if (!value.empty())
            addMissing(at, path.substr(begin), value);
    }

    std::string result()
    {
        // Waits until all values are set, so that new elements under one parent are placed
        // together. As this adds to edits_, result may be called once only.
        for (auto& [parent, elements] : missing_)
            insertInto(parent, elements);
        // The stable sort keeps insertions at the same offset in the order they were recorded.
        std::stable_sort(edits_.begin(), edits_.end(), [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
        std::string bytes;
        std::size_t at = 0;
        for (const Edit& edit : edits_) {
            // An edit may begin where the last one ended, but not before it, since those bytes
            // have already been replaced.
            if (edit.begin < at) {
                error = "two changes meet in one place";
                return "";
            }
            bytes.append(text_.substr(at, edit.begin - at));
            bytes += edit.text;
            at = edit.end;
        }
        bytes.append(text_.substr(at));
        return bytes;
    }

private:
    // The value's escaped text with its line breaks as the file's, and each
    // line after the first indented by `indentation`.
    std::string written(const std::string& value, std::string_view indentation) const
    {
        const std::string escaped = escapedText(value);
        std::string text;
        for (std::size_t i = 0; i < escaped.size(); ++i) {
            if (escaped[i] != '\n') {
                text += escaped[i];
                continue;
            }
            text += lineBreak_;
            // Empty lines get no indentation. With two spaces and CR LF, "a", an empty line and
            // "b" become "a", CR LF, CR LF, two spaces and "b".
            if (i + 1 < escaped.size() && escaped[i + 1] != '\n')
                text += indentation;
        }
        return text;
    }

    // Records the failure for spliceValues, which then discards the whole result; the callers
    // simply stop.
    std::optional<Span> span(pugi::xml_node element)
    {
        auto found = spanOf(text_, element);
        if (!found)
            error = "the place of " + elementName(element) + " could not be found";
        return found;
    }

    void replaceText(pugi::xml_node element, const std::string& value)
    {
        auto at = span(element);
        if (!at)
            return;
        if (at->emptyTag) {
            if (value.empty())
                return;
            // <X /> becomes <X>value</X>, its attributes kept.
            std::size_t slash = at->contentBegin - 2;
            while (slash > at->begin && isXmlSpace(text_[slash - 1]))
                --slash;
            edits_.push_back({slash, at->contentBegin, ">" + written(value, "") + "</" + element.name() + ">"});
            return;
        }
        const std::string_view content = text_.substr(at->contentBegin, at->contentEnd - at->contentBegin);
        // The core is a view into content, which is what lets the pointer difference below give
        // its offset.
        const std::string_view core = trimXmlSpace(content);
        // Without old text there is no layout to keep, so the white space is replaced as well.
        if (core.empty()) {
            if (!value.empty())
                edits_.push_back({at->contentBegin, at->contentEnd, written(value, "")});
            return;
        }
        if (value.empty()) {
            edits_.push_back({at->contentBegin, at->contentEnd, ""});
            return;
        }
        // The white space around the text is the file's layout: a value on
        // lines of its own stays there, its lines indented as its first.
        const std::size_t coreBegin = at->contentBegin + static_cast<std::size_t>(core.data() - content.data());
        const std::string_view lead = content.substr(0, coreBegin - at->contentBegin);
        const std::string_view indentation = lead.find('\n') == npos ? std::string_view() : indentationOf(lead);
        const std::string text = written(value, indentation);
        // Compared as it would stand in the file, so a value that has not changed leaves its bytes
        // alone.
        if (text != core)
            edits_.push_back({coreBegin, coreBegin + core.size(), text});
    }

    void addMissing(pugi::xml_node parent, std::string_view rest, const std::string& value)
    {
        // New elements are kept by their nearest existing parent. The pointer is good for this
        // call only, because later inserts may move the vectors it leads into.
        std::vector<NewElement>* level = &missing_[parent];
        for (std::size_t begin = 0;;) {
            const std::size_t end = std::min(rest.find('/', begin), rest.size());
            const std::string name(rest.substr(begin, end - begin));
            // Reusing a name already added lets "A/B" and "A/C" share one new A. A path given
            // again overwrites its earlier value.
            auto found = std::find_if(level->begin(), level->end(), [&](const NewElement& e) { return e.name == name; });
            if (found == level->end())
                found = level->insert(level->end(), NewElement{name, "", {}});
            if (end == rest.size()) {
                found->value = value;
                return;
            }
            level = &found->children;
            begin = end + 1;
        }
    }

    // Begins at the element's own tag; the line break before it is the caller's. At two spaces
    // with a unit of two, A holding B = "x" becomes <A>, a line with four spaces and <B>x</B>,
    // then two spaces and </A>. Without layout it all stays on one line.
    std::string rendered(const NewElement& element, std::string_view indentation) const
    {
        std::string text = "<" + element.name + ">";
        if (element.children.empty())
            text += written(element.value, "");
        const std::string inner = std::string(indentation) + std::string(unit_);
        for (const NewElement& child : element.children)
            text += (laidOut_ ? lineBreak_ + inner : "") + rendered(child, inner);
        if (!element.children.empty() && laidOut_)
            text += lineBreak_ + std::string(indentation);
        return text + "</" + element.name + ">";
    }

    // Each new element after the last of the parent's children that comes
    // before it in PAD's order, else before the first that comes after it,
    // else as the parent's last child.
    void insertInto(pugi::xml_node parent, const std::vector<NewElement>& elements)
    {
        auto parentSpan = span(parent);
        if (!parentSpan)
            return;
        const std::string parentPath = pathOf(parent);
        const std::string_view parentIndentation = indentationOf(leadBefore(text_, parentSpan->begin));
        const std::string childIndentation = std::string(parentIndentation) + std::string(unit_);
        // Measured before anything is placed, so new elements are positioned against the file's
        // own children and not against each other.
        std::vector<std::pair<std::optional<std::size_t>, Span>> children;
        for (pugi::xml_node child : parent.children())
            if (child.type() == pugi::node_element)
                if (auto childSpan = span(child))
                    children.emplace_back(padOrderOf(pathOf(child)), *childSpan);

        std::string intoEmpty;  // the elements of a parent that has no element yet
        for (const NewElement& element : elements) {
            const auto order = padOrderOf((parentPath.empty() ? "" : parentPath + "/") + element.name);
            const std::pair<std::optional<std::size_t>, Span>* before = nullptr;
            const std::pair<std::optional<std::size_t>, Span>* after = nullptr;
            // before ends as the last child with a smaller place, after as the first with a larger
            // one. With children at places 2 and 7, a new element of place 5 goes after the first
            // of them. An element without a place gets neither.
            for (const auto& child : children) {
                if (child.first && order && *child.first < *order)
                    before = &child;
                else if (child.first && order && *child.first > *order && !after)
                    after = &child;
            }
            if (!before && !after && !children.empty())
                before = &children.back();
            if (before) {
                const std::string_view lead = leadBefore(text_, before->second.begin);
                // Repeats the lead of the element it follows, so it starts a line of its own if
                // that one does. Several elements after the same child keep the order in which
                // they were set.
                edits_.push_back({before->second.end, before->second.end,
                                  std::string(lead) + rendered(element, indentationOf(lead))});
            } else if (after) {
                const std::string_view lead = leadBefore(text_, after->second.begin);
                // Here the lead goes behind the new element: the one already in the file now
                // introduces the new element, and the copy introduces the old one.
                edits_.push_back({after->second.begin, after->second.begin,
                                  rendered(element, indentationOf(lead)) + std::string(lead)});
            } else {
                // Gathered into one text, since these share one place and need a single line break
                // before the end tag.
                intoEmpty += (laidOut_ ? lineBreak_ + childIndentation : "") + rendered(element, childIndentation);
            }
        }
        if (intoEmpty.empty())
            return;
        const std::string close = laidOut_ ? lineBreak_ + std::string(parentIndentation) : "";
        if (parentSpan->emptyTag) {
            // The "/" of the empty tag, moved back over white space, so that <X /> opens as <X>
            // with its attributes kept.
            std::size_t slash = parentSpan->contentBegin - 2;
            while (slash > parentSpan->begin && isXmlSpace(text_[slash - 1]))
                --slash;
            edits_.push_back({slash, parentSpan->contentBegin,
                              ">" + intoEmpty + close + "</" + parent.name() + ">"});
            return;
        }
        // Into white space (or nothing) before the end tag: the layout that
        // stood before the end tag stays there.
        const std::string_view content =
            text_.substr(parentSpan->contentBegin, parentSpan->contentEnd - parentSpan->contentBegin);
        const bool endsLaidOut = content.find('\n') != npos;
        edits_.push_back({parentSpan->contentBegin, parentSpan->contentBegin, intoEmpty + (endsLaidOut ? "" : close)});
    }

    std::string_view text_;
    pugi::xml_document document_;
    pugi::xml_node root_;
    std::string lineBreak_ = "\n";
    bool laidOut_ = false;
    // One level of indentation, as a view into the base text.
    std::string_view unit_;
    std::map<pugi::xml_node, std::vector<NewElement>> missing_;
    std::vector<Edit> edits_;
};

}  // namespace

// Returns either the new text or an error with empty bytes, never part of a result.
Spliced spliceValues(std::string_view base, const std::vector<ElementValue>& values)
{
    Splicer splicer(base);
    if (!splicer.parse())
        return {"", splicer.error};
    for (const ElementValue& value : values)
        splicer.set(value.path, value.value);
    std::string bytes = splicer.result();
    // set and result go on after a failure and only record it, so this check covers both.
    if (!splicer.error.empty())
        return {"", splicer.error};
    return {std::move(bytes), ""};
}

}  // namespace velmora::pad
