// The language-file messages a form unit keeps in its globals, as one table
// per unit: its reset puts each message's English back, its language routine
// puts in the text of the language in use.
#pragma once

#include <span>
#include <string>

namespace formkit {

// One message: the global that holds it, what it says before the language
// routine has run, and the field of the language record (text::LangId) the
// routine takes it from.
struct UnitText {
  std::string* text;
  const char* english;
  int field;
};

// Every message's English, as at program start.
void ResetUnitTexts(std::span<const UnitText> texts);

// Every message's text in the language in use (text::L).
void ApplyUnitTexts(std::span<const UnitText> texts);

}  // namespace formkit
