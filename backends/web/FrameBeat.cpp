#include "backends/web/FrameBeat.h"

#include <algorithm>

namespace backends::web {

bool FrameBeat::Refreshed(double at) {
  if (at > lastRefresh_) refresh_ = std::min(refresh_, at - lastRefresh_);
  lastRefresh_ = at;
  return at >= next_ - refresh_ / 2;
}

void FrameBeat::Drew(double at) {
  // A frame drawn for its beat keeps to it; one after a rest, or a gesture's before its beat,
  // starts a beat of its own.
  const bool onBeat = at >= next_ - refresh_ / 2 && at < next_ + refresh_;
  next_ = (onBeat ? next_ : at) + interval_;
}

}  // namespace backends::web
