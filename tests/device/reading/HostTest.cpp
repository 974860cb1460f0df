#include <gtest/gtest.h>

#include <QFile>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EinkGlobals.h"
#include "Host.h"
#include "KitDocument.h"
#include "KitLocation.h"
#include "KitPlatform.h"
#include "KitRenderer.h"
#include "KitStream.h"
#include "PNGSurface.h"
#include "PageDocTestSupport.h"
#include "Pdf_Djvu_View.h"

namespace {

// A renderer of the recording fake kit: keeps what the host set.
class HostTestRenderer : public kit::Renderer {
public:
    void getMarkedArea(double &x0, double &y0, double &x1, double &y1) override {
        x0 = box[0];
        y0 = box[1];
        x1 = box[2];
        y1 = box[3];
    }
    void setViewportSize(double w, double h, bool flag) override {
        viewport = {w, h};
        viewportFlag = flag;
        calls.push_back("viewport");
    }
    void setDisplayMatrix(const kit::Matrix &m) override {
        display = m;
        calls.push_back("display");
    }
    void getNavigationMatrix(kit::Matrix &m) override { m = navigation; }
    void setNavigationMatrix(const kit::Matrix &m) override {
        navigation = m;
        calls.push_back("navigation");
    }
    void paint(int x0, int y0, int x1, int y1, kit::Surface *) override {
        painted = {x0, y0, x1, y1};
        calls.push_back("paint");
    }
    void navigateToLocation(const kit::Location *) override {}
    kit::Location *getCurrentLocation() override { return nullptr; }
    kit::Location *getScreenBeginning() override { return nullptr; }
    kit::Location *getScreenEnd() override { return nullptr; }
    void nextPage() override {}
    void previousPage() override {}
    void setViewMode(int mode) override { viewMode_ = mode; }
    int viewMode() const override { return viewMode_; }
    void release() override {
        ++*released;
        delete this;
    }

    double box[4] = {0, 0, 0, 0};
    std::vector<double> viewport;
    bool viewportFlag = true;
    kit::Matrix display;
    kit::Matrix navigation;
    std::vector<int> painted;
    std::vector<std::string> calls;
    int viewMode_ = 0;
    int *released = nullptr;
};

// A document of the fake kit: its loading is a script run inside setURL.
class HostTestDocument : public kit::Document {
public:
    explicit HostTestDocument(kit::DocumentClient *client) : client(client) {}
    void setURL(const std::string &url) override {
        givenUrl = url;
        if (script) {
            script(client);
        }
    }
    kit::Renderer *createRenderer(kit::RendererClient *) override {
        auto *renderer = new HostTestRenderer();
        renderer->released = &rendererReleases;
        made = renderer;
        return renderer;
    }
    void setDocumentPassword(const std::string &password) override {
        passwords.push_back(password);
    }
    double getPageCount() override { return 1; }
    kit::Location *getLocationFromPagePosition(double) override { return nullptr; }
    kit::Location *getLocationFromBookmark(const std::string &) override { return nullptr; }
    std::string getPageName(double) override { return "1"; }
    std::string getText(const kit::Location *, const kit::Location *) override { return ""; }
    void release() override { delete this; }

    kit::DocumentClient *client;
    std::function<void(kit::DocumentClient *)> script;
    std::string givenUrl;
    std::vector<std::string> passwords;
    HostTestRenderer *made = nullptr;
    int rendererReleases = 0;
};

// The fake kit's provider of "application/x-quillo-test"; the test decides
// the loading script of every document it makes.
class HostTestProvider : public kit::DocumentProvider {
public:
    bool accepts(const std::string &type) const override {
        return type == "application/x-quillo-test";
    }
    kit::Document *create(kit::DocumentClient *client, const std::string &) override {
        last = new HostTestDocument(client);
        last->script = script;
        return last;
    }
    std::function<void(kit::DocumentClient *)> script;
    HostTestDocument *last = nullptr;
};

class HostTest : public testing::Test {
protected:
    void SetUp() override {
        pagedoc::resetPageViewState();
        kit::scanRemovablePartitions();
        kit::registerProvider(&provider);
        provider.script = [](kit::DocumentClient *client) { client->reportDocumentLoading(2); };
    }
    void TearDown() override {
        kit::unregisterProvider(&provider);
        pagedoc::resetPageViewState();
    }

    // A host over a loaded fake document; its renderer.
    HostTestRenderer *open(emh::Host &host) {
        host.openDocument("application/x-quillo-test");
        return provider.last != nullptr ? provider.last->made : nullptr;
    }

    static std::string streamText(kit::Stream *stream) {
        std::string bytes;
        if (stream != nullptr) {
            stream->readAll(bytes);
            stream->release();
        }
        return bytes;
    }

    HostTestProvider provider;
};

TEST_F(HostTest, ResourceStreamsServeDataBuiltinAndTheOwnFileOnly) {
    const std::string own = Pdf_Djvu_View::fileUrl(pagedoc::fixture("sizes.pdf").toStdString());
    const std::string other = Pdf_Djvu_View::fileUrl(pagedoc::fixture("labels.pdf").toStdString());
    QFile file(pagedoc::fixture("sizes.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string ownBytes = file.readAll().toStdString();
    emh::Host host(own);
    struct Case {
        std::string url;
        bool served;
        std::string contentType;
        std::string bytes; // empty: not compared
    };
    const std::vector<Case> cases = {
        {"builtin://", true, "application/xhtml+xml", emh::Host::builtinDocument()},
        {"builtin://more", false, "", ""},
        {"data:text/plain;base64,UXVpbGxv", true, "text/plain", "Quillo"},
        {"data:,page%20view", true, "text/plain", "page view"},
        {own, true, "", ownBytes},
        {other, false, "", ""},
        {"file:///etc/passwd", false, "", ""},
        {"http://example.com/book.pdf", false, "", ""},
    };
    for (const Case &c : cases) {
        kit::Stream *stream = host.openResourceStream(c.url, 0);
        EXPECT_EQ(stream != nullptr, c.served) << c.url;
        if (stream == nullptr) {
            continue;
        }
        if (!c.contentType.empty()) {
            EXPECT_EQ(stream->contentType(), c.contentType) << c.url;
        }
        EXPECT_EQ(streamText(stream), c.bytes) << c.url;
    }
    EXPECT_NE(std::string(emh::Host::builtinDocument()).find("<h1>Dummy document</h1>"),
              std::string::npos);
}

TEST_F(HostTest, ClientAnswersAndLoadingStates) {
    emh::Host host("file:///tmp/x.pdf");
    EXPECT_EQ(static_cast<kit::DocumentClient &>(host).queryInterface("dpdoc::Anything"), nullptr);
    EXPECT_EQ(static_cast<kit::RendererClient &>(host).interfaceVersion(), 1);
    EXPECT_EQ(host.screenResolution(), 96.0);
    for (int kind : {-1, 0, 1, 7}) {
        EXPECT_TRUE(host.canContinueProcessing(kind)) << kind;
    }
    struct Step {
        int state;
        unsigned char loadedAfter;
    };
    const std::vector<Step> steps = {{1, 0}, {4, 0}, {2, 1}, {1, 1}, {4, 1}, {3, 0}, {2, 1}};
    for (const Step &s : steps) {
        host.reportDocumentLoading(s.state);
        EXPECT_EQ(host.loaded, s.loadedAfter) << "after state " << s.state;
    }
    // An error after a good load still counts.
    EXPECT_EQ(BookOpenError, 0);
    host.reportDocumentProcessError("bad object");
    EXPECT_EQ(BookOpenError, 1);
    EXPECT_EQ(host.loaded, 1);
    BookOpenError = 0;
    host.reportRendererProcessError("bad page");
    EXPECT_EQ(BookOpenError, 1);
    BookOpenError = 0;
    host.reportStreamError("short read");
    EXPECT_EQ(BookOpenError, 0) << "stream errors are only written";
}

TEST_F(HostTest, OpeningFollowsTheLoadingReport) {
    {
        emh::Host host("file:///tmp/a.pdf");
        host.openDocument("application/x-unknown");
        EXPECT_EQ(host.document, nullptr);
        EXPECT_EQ(host.renderer, nullptr);
        EXPECT_EQ(host.loaded, 0);
    }
    {
        emh::Host host("file:///tmp/a.pdf");
        ASSERT_NE(open(host), nullptr);
        EXPECT_EQ(provider.last->givenUrl, "file:///tmp/a.pdf");
        EXPECT_EQ(host.mimeType, "application/x-quillo-test");
        EXPECT_EQ(host.loaded, 1);
        EXPECT_EQ(host.renderer, provider.last->made);
    }
    provider.script = [](kit::DocumentClient *client) {
        client->reportDocumentLoading(2);
        client->reportDocumentLoading(3);
    };
    {
        emh::Host host("file:///tmp/a.pdf");
        EXPECT_EQ(open(host), nullptr);
        EXPECT_NE(host.document, nullptr);
        EXPECT_EQ(host.renderer, nullptr);
    }
}

TEST_F(HostTest, ZoomSetUpByLandscapeKindStepAndReflow) {
    struct Case {
        int landscape, epub, zoom, reflow;
        double width, height, scale;
        int fitPage;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, 0, 580, 800, 1.0, 1}, {1, 0, 3, 0, 800, 580, 1.0, 1},
        {0, 1, 5, 0, 580, 800, 1.0, 1}, {0, 0, 0, 1, 560, 760, 1.0, 0},
        {0, 0, 5, 1, 170, 224, 3.4, 0}, {1, 0, 2, 1, 400, 280, 2.0, 0},
        {0, 1, 1, 1, 400, 544, 1.4, 0}, {1, 1, 4, 1, 328, 234, 2.4, 0},
        {1, 1, 5, 1, 300, 220, 2.6, 0},
    };
    emh::Host host("file:///tmp/a.pdf");
    HostTestRenderer *renderer = open(host);
    ASSERT_NE(renderer, nullptr);
    for (const Case &c : cases) {
        LandscapeFlag = static_cast<uint8_t>(c.landscape);
        KitEpubFlag = static_cast<uint8_t>(c.epub);
        renderer->navigation.e = 5; // the set-up brings back the identity
        host.applyZoom(c.zoom, c.reflow);
        const std::string label = std::to_string(c.landscape) + std::to_string(c.epub) +
                                  std::to_string(c.zoom) + std::to_string(c.reflow);
        EXPECT_EQ(renderer->viewport, (std::vector<double>{c.width, c.height})) << label;
        EXPECT_FALSE(renderer->viewportFlag) << label;
        EXPECT_DOUBLE_EQ(renderer->display.a, c.scale) << label;
        EXPECT_DOUBLE_EQ(renderer->display.d, c.scale) << label;
        EXPECT_EQ(renderer->display.e, 0.0) << label;
        EXPECT_TRUE(renderer->navigation.isIdentity()) << label;
        EXPECT_DOUBLE_EQ(KitZoomScale, c.scale) << label;
        EXPECT_EQ(KitFitPage, c.fitPage) << label;
        EXPECT_EQ(PviMode, 1) << "the driver mode is back after the set-up";
    }
}

TEST_F(HostTest, FitPageRenderingOfAWideContentBox) {
    emh::Host host("file:///tmp/a.pdf");
    int width = 0;
    int height = 0;
    host.setPageSizeCells(&width, &height);
    HostTestRenderer *renderer = open(host);
    ASSERT_NE(renderer, nullptr);
    const double box[4] = {50, 30, 1050, 430}; // 1000 x 400 document units
    std::copy(box, box + 4, renderer->box);
    renderer->calls.clear();
    std::unique_ptr<emh::PNGSurface> surface(host.renderPage(580.0, 800.0));
    ASSERT_NE(surface, nullptr);
    const double s = 580.0 / 1008.0; // by width: 580 / 1008 < 800 / 408
    const double dy = (800.0 - s * 408.0) / 2.0;
    EXPECT_DOUBLE_EQ(renderer->display.a, s);
    EXPECT_DOUBLE_EQ(renderer->display.d, s);
    EXPECT_DOUBLE_EQ(renderer->display.e, 8.0 - 50.0 * s);
    EXPECT_DOUBLE_EQ(renderer->display.f, dy + 8.0 - 30.0 * s);
    EXPECT_EQ(width, 1008);
    EXPECT_EQ(height, 408);
    EXPECT_EQ(renderer->painted, (std::vector<int>{0, 0, 580, 800}));
    // The fake painted nothing: every byte is the surface's 128.
    EXPECT_EQ(surface->layout, 2);
    EXPECT_EQ(surface->right, 580);
    EXPECT_EQ(surface->bottom, 800);
    EXPECT_EQ(surface->stride(), 1740);
    const std::size_t size = 1392000;
    EXPECT_EQ(std::count(surface->pixels, surface->pixels + size, 128),
              static_cast<std::ptrdiff_t>(size));
    // Identity navigation is left alone.
    EXPECT_EQ(std::count(renderer->calls.begin(), renderer->calls.end(), "navigation"), 0);
}

TEST_F(HostTest, ZoomTableRenderingScalesTheRequestAndKeepsTheMatrix) {
    emh::Host host("file:///tmp/a.pdf");
    HostTestRenderer *renderer = open(host);
    ASSERT_NE(renderer, nullptr);
    zoomindex = 5;
    PdfreflowFlag = 1;
    host.applyZoom(5, 1);
    renderer->navigation.b = 0.5;
    std::unique_ptr<emh::PNGSurface> surface(host.renderPage(580.0, 800.0));
    EXPECT_EQ(surface->right, 1972);
    EXPECT_EQ(surface->bottom, 2720);
    EXPECT_DOUBLE_EQ(renderer->display.a, 3.4);
    EXPECT_TRUE(renderer->navigation.isIdentity()) << "a moved navigation matrix is set back";

    // In fit-page mode a re-application does nothing, whatever the step.
    host.applyZoom(0, 0);
    renderer->calls.clear();
    zoomindex = 3;
    host.reapplyZoom();
    EXPECT_TRUE(renderer->calls.empty());
    host.applyZoom(1, 1);
    renderer->calls.clear();
    host.reapplyZoom();
    EXPECT_EQ(renderer->viewport, (std::vector<double>{220, 294}));
    EXPECT_DOUBLE_EQ(KitZoomScale, 2.6);
}

// The reader's answers to the password prompt, in turn; a prompt may ask
// the host again before it answers (a second request while it is open).
std::vector<std::string> hostTestAnswers;
std::function<void()> hostTestInsidePrompt;
int hostTestPrompts = 0;

std::string hostTestPrompt() {
    ++hostTestPrompts;
    if (hostTestInsidePrompt) {
        auto inner = hostTestInsidePrompt;
        hostTestInsidePrompt = nullptr;
        inner();
    }
    if (hostTestAnswers.empty()) {
        return std::string();
    }
    std::string answer = hostTestAnswers.front();
    hostTestAnswers.erase(hostTestAnswers.begin());
    return answer;
}

class HostPasswordTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        KitPasswordPrompt = hostTestPrompt;
        hostTestPrompts = 0;
        hostTestAnswers.clear();
        hostTestInsidePrompt = nullptr;
        provider.script = [](kit::DocumentClient *client) {
            client->askDocumentPassword();
            client->reportDocumentLoading(2);
        };
    }
    void TearDown() override {
        KitPasswordPrompt = nullptr;
        HostTest::TearDown();
    }
};

TEST_F(HostPasswordTest, TheTypedPasswordReachesTheDocumentAsItsBytes) {
    emh::Host host("file:///tmp/a.pdf");
    hostTestAnswers = {"p\xc3\xa4sswort"};
    host.openDocument("application/x-quillo-test");
    ASSERT_NE(provider.last, nullptr);
    EXPECT_EQ(hostTestPrompts, 1);
    EXPECT_EQ(provider.last->passwords, (std::vector<std::string>{"p\xc3\xa4sswort"}));
    EXPECT_EQ(PasswordPromptDepth, 0);
    EXPECT_EQ(UiSkipFresh, 1);
}

TEST_F(HostPasswordTest, ANestedRequestGetsTheEmptyPassword) {
    emh::Host host("file:///tmp/a.pdf");
    hostTestAnswers = {"outer"};
    hostTestInsidePrompt = [&host] { host.askDocumentPassword(); };
    host.openDocument("application/x-quillo-test");
    ASSERT_NE(provider.last, nullptr);
    EXPECT_EQ(hostTestPrompts, 1) << "the inner request shows no second prompt";
    EXPECT_EQ(provider.last->passwords, (std::vector<std::string>{"", "outer"}));
    EXPECT_EQ(PasswordPromptDepth, 0);
}

TEST_F(HostPasswordTest, WithoutAPromptTheAnswerIsEmpty) {
    KitPasswordPrompt = nullptr;
    emh::Host host("file:///tmp/a.pdf");
    host.openDocument("application/x-quillo-test");
    ASSERT_NE(provider.last, nullptr);
    EXPECT_EQ(provider.last->passwords, (std::vector<std::string>{""}));
}

} // namespace
