#include "engine/host/host_template.hpp"

#include <vector>

#include "engine/core/world.hpp"

namespace sb {

namespace {

// Starts requests with the platform's transport (the browser: fetch) and ends them from poll().
class TemplateHttpBackend : public HttpBackend {
  public:
    void start(HttpRequest request, Done done) override {
        waiting_.emplace_back(std::move(done), request.url);
    }
    void poll() override {
        auto ended = std::move(waiting_);
        waiting_.clear();
        for (auto& [done, url] : ended) {
            HttpResponse response;
            response.error = url + ": the template host has no transport";
            done(std::move(response));
        }
    }
    void waitForActivity(int milliseconds) override { (void)milliseconds; }
    std::size_t inFlight() const override { return waiting_.size(); }

  private:
    std::vector<std::pair<Done, std::string>> waiting_;
};

// Decodes JPEG and PNG with the platform's decoder (the browser: createImageBitmap).
class TemplateImageDecoder : public ImageDecoder {
  public:
    ImageDecodeResult decode(std::span<const std::uint8_t>) const override {
        return {nullptr, "the template host decodes no pictures"};
    }
};

// Reorders and joins right-to-left text for display.
class TemplateTextShaper : public TextShaper {
  public:
    std::string shapeForDisplay(std::string_view text, const ShapeOptions&) const override {
        return std::string(text);
    }
};

// Reads an XML document into elements.
class TemplateXmlReader : public XmlReader {
  public:
    XmlParseResult parse(std::string_view, std::string_view where) const override {
        return {std::nullopt, std::string(where) + ": the template host reads no XML"};
    }
};

// Plays the mixer's voices on the platform's sound output (the browser: Web Audio or OpenAL).
class TemplateAudioBackend : public AudioBackend {
  public:
    void start(VoiceId, const VoiceStart&) override {}
    void setVolume(VoiceId, float, bool) override {}
    void setPosition(VoiceId, const glm::vec3&) override {}
    void stop(VoiceId) override {}
};

// Opens an accepted http or https address in the platform's browser.
class TemplateAddressOpener : public AddressOpener {
  public:
    bool open(const std::string&) override { return false; }
};

// Hands a message to the platform's sharing (the browser: navigator.share).
class TemplateShareSheet : public ShareSheet {
  public:
    void share(const ShareMessage&) override {}
};

// Whether the platform can reach the network (the browser: navigator.onLine).
class TemplateReachability : public NetworkReachability {
  public:
    bool reachable() const override { return false; }
};

}  // namespace

HostServices templateHostServices() {
    HostServices services;
    services.http = std::make_shared<TemplateHttpBackend>();
    services.imageDecoder = std::make_shared<TemplateImageDecoder>();
    services.textShaper = std::make_shared<TemplateTextShaper>();
    services.xmlReader = std::make_shared<TemplateXmlReader>();
    services.audio = std::make_shared<TemplateAudioBackend>();
    services.addressOpener = std::make_shared<TemplateAddressOpener>();
    services.shareSheet = std::make_shared<TemplateShareSheet>();
    services.reachability = std::make_shared<TemplateReachability>();
    services.calendar = std::make_shared<SystemCalendar>();  // the system clock serves most platforms
    return services;
}

RunResult TemplateHost::run(World& world, const RunLimits& limits) {
    RunResult result;
    while (limits.maxFrames == 0 || result.frames < limits.maxFrames) {
        world.frame(kFrameSeconds);
        ++result.frames;
        if (limits.perFrame) limits.perFrame(result.frames);
        if (limits.finished && limits.finished()) {
            result.finished = true;
            break;
        }
    }
    return result;
}

}  // namespace sb
