#include "formkit/unittexts.h"

#include "text/languagetext.h"

namespace formkit {

void ResetUnitTexts(std::span<const UnitText> texts) {
  for (const UnitText& t : texts) *t.text = t.english;
}

void ApplyUnitTexts(std::span<const UnitText> texts) {
  for (const UnitText& t : texts) *t.text = text::L(t.field);
}

}  // namespace formkit
