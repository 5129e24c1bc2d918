#pragma once
// The one place where the model's single-byte Windows-1252 text meets Qt's
// Unicode strings. A character with no Windows-1252 form becomes "?".

#include <QString>

#include <string>
#include <string_view>

namespace velmora::ui {

QString fromCp1252(std::string_view bytes);
std::string toCp1252(const QString& text);

// Multi-line text: the model breaks lines with CR LF, Qt widgets with "\n".
QString fromModelText(std::string_view bytes);
std::string toModelText(const QString& text);

}  // namespace velmora::ui
