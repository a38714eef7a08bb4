#pragma once
// The identifiers and addresses that belong to a release rather than to the
// code: the advert application and ad unit, the game's store pages, the
// maker's developer pages and the link shared with the share text. They
// are read from the assets' release.json (a release swaps that file), with
// the defaults below for a missing file or key. The runner provides the
// release it read as a service (engine/core/Services.h).
#include <string>

namespace nocta {

class Services;

struct ReleaseSettings {
  std::string adAppId = "nocta-local-app";
  std::string adUnitId = "nocta-local-rewarded-continue";
  std::string androidStoreUrl = "https://nocta.example/store/android";
  std::string iosStoreUrl = "https://nocta.example/store/ios";
  std::string androidDeveloperUrl = "https://nocta.example/developer/android";
  std::string iosDeveloperUrl = "https://nocta.example/developer/ios";
  // Begins with a space: it follows the share text.
  std::string shareUrl = " https://nocta.example/s";

  // A missing file gives the defaults. Anything else that is wrong (not
  // JSON, a value that is not a text, an address that is not an http or
  // https address, an unknown key) is a ContentError naming the file and
  // the key: a broken release stops instead of sending players nowhere.
  static ReleaseSettings Load(const std::string& path);
  // The release provided in `services`, or the defaults where none is (an
  // engine a test builds without a release).
  static const ReleaseSettings& Of(const Services& services);
};

}  // namespace nocta
