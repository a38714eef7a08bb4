#pragma once
// A one-line text input. The text shown is kept here; `characterLimit`
// (0: none) counts characters, not bytes, and `digitsOnly` drops anything
// that is not 0-9.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace nocta {

class InputField : public Component {
  NOCTA_COMPONENT(InputField)
 public:
  const std::string& text() const { return text_; }
  // Applies the limits, as typing would.
  void SetText(const std::string& t);
  int characterLimit = 0;
  bool digitsOnly = false;

 private:
  std::string text_;
};

}  // namespace nocta
