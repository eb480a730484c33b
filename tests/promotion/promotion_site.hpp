// A promotion server for the tests: a real HTTP server on 127.0.0.1 (tests/net/http_test_server.py)
// serving a folder laid out as the promotion servers are, the geolocation answer, and a World whose
// settings point the game at it. A test writes the files it needs, then runs frames until every
// download has ended.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/platform.hpp"
#include "engine/platform/settings.hpp"

#include "tests/net/local_http_server.hpp"
#include "tests/platform/platform_fixture.hpp"

namespace sb::test {

// The store link of a promoted game.
std::string storeLink(const std::string& package);

class PromotionSite {
  public:
    PromotionSite();
    // Writes `content` at `path` below the served folder (folders made as needed).
    void put(const std::string& path, const std::string& content);
    // The address of `path` on the server ("/site/..." serves the folder, "/fail/...", "/hang/...").
    std::string url(const std::string& path) const { return server_->url(path); }
    // The full catalogue of account 0 ("sb") on the regional server "/site/regional": eight
    // interstitial games com.maker.inst1..8 with a picture each (picture k 40+k pixels wide), five
    // native games com.maker.native1..5 named "Native 1".."Native 5" with a picture each, and the
    // geolocation answer "/site/geo.json" naming Germany.
    void putCatalogue();

  private:
    TempDir folder_;
    std::unique_ptr<LocalHttpServer> server_;
};

// A World for the promotion: a fresh user folder, the game's types, and the settings the test gives
// (key=value), applied before the settings are first read; the device counts as online and today
// is 2027-01-01 unless the test says otherwise.
class PromotionTest : public PlatformTest {
  protected:
    PromotionTest();
    void set(const std::string& key, const std::string& value) { Settings::setOverride(key, value); }
    // Points every server of the game at the site: the regional and global bases below
    // "/site/regional" and "/site/global" and the geolocation answer "/site/geo.json".
    void useSite(const PromotionSite& site);
    // A new launch on a fresh store.
    void resetWorld();
    // Runs frames until no request is in flight (20 s of wall time at most), then two more.
    void settle();
};

}  // namespace sb::test
