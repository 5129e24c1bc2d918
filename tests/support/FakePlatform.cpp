/*
 * Gives the scripted platform parts their behaviour: message boxes that answer from a queue, a
 * launcher that only records what it was asked to start, and dates formatted by a pattern. Tests
 * set the public fields beforehand and read the recorded ones afterwards.
 */
#include "FakePlatform.h"

namespace velmora::test {

MessageAnswer ScriptedMessageBoxes::show(const MessageRequest& request)
{
    shown.push_back(request);
    if (!answers.empty()) {
        MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // The default button counts from 0 in the order of the buttons' names: for YesNoCancel, 0 is
    // Yes, 1 is No and anything else Cancel.
    switch (request.buttons) {
    case MessageButtons::Ok: return MessageAnswer::Ok;
    case MessageButtons::YesNo: return request.defaultButton == 0 ? MessageAnswer::Yes : MessageAnswer::No;
    case MessageButtons::YesNoCancel:
        return request.defaultButton == 0 ? MessageAnswer::Yes
             : request.defaultButton == 1 ? MessageAnswer::No
                                          : MessageAnswer::Cancel;
    }
    return MessageAnswer::Ok;
}

bool FakeLauncher::startDetached(const std::string& program, const std::vector<std::string>& arguments)
{
    std::string line = program;
    for (const auto& argument : arguments)
        line += " " + argument;
    // Recorded even when succeeds is false, so a test can see a failed attempt.
    started.push_back(line);
    return succeeds;
}

std::string FakeRegionalSettings::shortDate(const Date& date) const
{
    auto digits = [](int value, std::size_t width) {
        std::string text = std::to_string(value);
        while (text.size() < width)
            text.insert(text.begin(), '0');
        return text;
    };
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        // The run length is a minimum width, never a cut: 3 December 1999 gives "12/3/99" for
        // "M/d/yy" and "03" for "dd". Fewer than four y give two digits, so 2005 becomes "05".
        if (c == 'd')
            out += digits(date.day, run);
        else if (c == 'M')
            out += digits(date.month, run);
        else if (c == 'y')
            out += run >= 4 ? digits(date.year, 4) : digits(date.year % 100, 2);
        else
            out.append(run, c);
        i += run;
    }
    return out;
}

}  // namespace velmora::test
