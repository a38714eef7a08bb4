#include "engine/core/Services.h"

namespace nocta {

size_t Services::NextId() {
  static size_t next = 0;
  return next++;
}

}  // namespace nocta
