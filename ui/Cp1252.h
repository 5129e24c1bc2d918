#pragma once
// The one place where the model's single-byte Windows-1252 text meets Qt's
// Unicode strings. A character with no Windows-1252 form becomes "?".

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

namespace velmora::ui {

QString fromCp1252(std::string_view bytes);
std::string toCp1252(const QString& text);

// Whether a character has a Windows-1252 form.
bool hasCp1252Form(char16_t c);
// The text as the model will store it: each character without a
// Windows-1252 form (a pair of surrogates counting as one) becomes "?".
QString representable(QStringView text);

// Text for a message or the clipboard: the model breaks lines with CR LF,
// Qt with "\n".
QString fromModelText(std::string_view bytes);

// The text of a multi-line box's document, which every byte must survive.
// CR LF is a paragraph break; a lone LF, which a plain-text box would turn
// into CR LF, is kept as a line separator inside the paragraph, and a lone
// CR as the visible symbol for carriage return. fromDocumentText takes the
// document's raw text (QTextDocument::toRawText), where a no-break space is
// still itself.
inline constexpr char16_t loneCrSymbol = 0x240D;
QString toDocumentText(std::string_view bytes);
std::string fromDocumentText(QStringView raw);

}  // namespace velmora::ui
