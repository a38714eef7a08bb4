#include "engine/ui/InputField.h"

namespace nocta {

void InputField::Describe(TypeBuilder<InputField>& t) {
  t.field("text", &InputField::text_)
      .field("characterLimit", &InputField::characterLimit)
      .field("digitsOnly", &InputField::digitsOnly)
      .op("SetText", &InputField::SetText);
}

void InputField::SetText(const std::string& t) {
  std::string out;
  int count = 0;
  for (size_t i = 0; i < t.size();) {
    unsigned char c = static_cast<unsigned char>(t[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + len > t.size()) break;  // cut UTF-8 sequence: drop it
    bool keep = !digitsOnly || (len == 1 && c >= '0' && c <= '9');
    if (keep) {
      if (characterLimit > 0 && count >= characterLimit) break;
      out.append(t, i, len);
      ++count;
    }
    i += len;
  }
  text_ = std::move(out);
}

}  // namespace nocta
