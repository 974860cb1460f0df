#include "Modem3G.h"
#include "DeviceCommands.h"
#include "NetworkState.h"
#include "NetworkTestRoot.h"
#include "SimulatedModem.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cstring>

#include <string>
#include <vector>

namespace {

// Records the programs run; the power tool's result is chosen.
class Modem3GTestCommands : public DeviceCommands {
public:
    int run(const std::string &program, const std::vector<std::string> &arguments) override {
        std::string line = program.substr(program.rfind('/') + 1);
        for (const std::string &a : arguments)
            line += " " + a;
        runs.push_back(line);
        return result;
    }
    void syncFileSystems() override {}
    bool installCopy(const std::string &, const std::string &) override { return false; }

    std::vector<std::string> runs;
    int result = 0;
};

struct Modem3GTestRig {
    NetworkTestRoot root;
    Modem3GTestCommands commands;
    NetworkState state;
    QStringList pins; // answers of the PIN entry, in order
    std::vector<std::string> shown;
    int waited = 0;

    Modem3GTestRig() {
        QDir().mkpath(QString::fromStdString(DeviceRoot::map("/dev")));
        DeviceCommands::setInstance(&commands);
    }
    ~Modem3GTestRig() { DeviceCommands::setInstance(nullptr); }

    Modem3G modem() {
        Modem3G::Hooks hooks;
        hooks.notice = [this](const char *text) { shown.push_back(text); };
        hooks.askPin = [this] { return pins.isEmpty() ? QString() : pins.takeFirst(); };
        hooks.wait = [this](int ms) { waited += ms; };
        hooks.timing.budgetMs = 50;
        hooks.timing.settleMs = 50;
        return Modem3G(state, hooks);
    }
};

} // namespace

TEST(Modem3G, CardScenarios) {
    struct Case {
        const char *name;
        SimulatedModem::Card card;
        QStringList pins;
        int result;
        int state;
        int simPin;
        std::vector<std::string> sent; // commands the modem received
    } cases[] = {
        {"ready", SimulatedModem::Card::Ready, {}, 3, 3, 0, {"AT+CFUN=1", "AT+CPIN?"}},
        {"pin right",
         SimulatedModem::Card::Pin,
         {"1234"},
         3,
         3,
         1,
         {"AT+CFUN=1", "AT+CPIN?", "AT+CPIN=\"1234\""}},
        {"pin wrong",
         SimulatedModem::Card::Pin,
         {"4321"},
         1,
         1,
         1,
         {"AT+CFUN=1", "AT+CPIN?", "AT+CPIN=\"4321\""}},
        {"pin not given", SimulatedModem::Card::Pin, {""}, 1, 1, 1, {"AT+CFUN=1", "AT+CPIN?"}},
        {"pin letters", SimulatedModem::Card::Pin, {"12a4"}, 1, 1, 1, {"AT+CFUN=1", "AT+CPIN?"}},
        {"pin three digits",
         SimulatedModem::Card::Pin,
         {"123"},
         1,
         1,
         1,
         {"AT+CFUN=1", "AT+CPIN?"}},
        {"pin quote", SimulatedModem::Card::Pin, {"12\"4;"}, 1, 1, 1, {"AT+CFUN=1", "AT+CPIN?"}},
        {"puk", SimulatedModem::Card::Puk, {}, 4, 4, 2, {"AT+CFUN=1", "AT+CPIN?"}},
        {"silent", SimulatedModem::Card::Silent, {}, 4, 4, 2, {"AT+CFUN=1", "AT+CPIN?"}},
        {"echoing", SimulatedModem::Card::Echoing, {}, 3, 3, 0, {"AT+CFUN=1", "AT+CPIN?"}},
        {"over-long reply", SimulatedModem::Card::Babbling, {}, 4, 4, 2, {"AT+CFUN=1", "AT+CPIN?"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Modem3GTestRig rig;
        SimulatedModem simulated(c.card);
        ASSERT_TRUE(simulated.start(NetworkPaths::modemPort()));
        rig.pins = c.pins;
        Modem3G modem = rig.modem();
        EXPECT_EQ(modem.connect(), c.result);
        EXPECT_EQ(rig.state.net3G, c.state);
        EXPECT_EQ(rig.state.simPin, c.simPin);
        EXPECT_EQ(simulated.commands(), c.sent);
        EXPECT_EQ(rig.commands.runs.front(), "3G_power_on_off 1");
        if (c.result == 3) {
            EXPECT_EQ(rig.commands.runs.back(), "tg.sh");
        }
        // A second call in a final state touches nothing.
        if (c.state == 3 || c.state == 4) {
            const size_t runs = rig.commands.runs.size();
            EXPECT_EQ(modem.connect(), c.state);
            EXPECT_EQ(rig.commands.runs.size(), runs);
            EXPECT_EQ(simulated.commands().size(), c.sent.size());
        }
    }
}

TEST(Modem3G, PinAskedAgainResumesWithoutPoweringAndPowerOff) {
    Modem3GTestRig rig;
    SimulatedModem simulated(SimulatedModem::Card::Pin, "87654321");
    ASSERT_TRUE(simulated.start(NetworkPaths::modemPort()));
    rig.pins = QStringList{QStringLiteral("1111")};
    Modem3G modem = rig.modem();
    EXPECT_EQ(modem.connect(), 1);
    rig.pins = QStringList{QStringLiteral("87654321")};
    EXPECT_EQ(modem.connect(), 3);
    const std::vector<std::string> runs = {"3G_power_on_off 1", "tg.sh"};
    EXPECT_EQ(rig.commands.runs, runs);
    const std::vector<std::string> shown = {"Please input pin value!", "Please input pin value!",
                                            "Search 3G Network..."};
    EXPECT_EQ(rig.shown, shown);
    // Power-up 4 s, two PIN notices 2 s each, the dial 13 s.
    EXPECT_EQ(rig.waited, 4000 + 2000 + 2000 + 13000);
    rig.state.netConnect = 1;
    EXPECT_EQ(modem.powerOff(), 1);
    EXPECT_EQ(rig.state.net3G, -1);
    EXPECT_EQ(rig.state.netConnect, 0);
    EXPECT_EQ(rig.commands.runs.back(), "3G_power_on_off 0");
}

TEST(Modem3G, PowerToolThatCannotStartAndMissingPort) {
    Modem3GTestRig rig;
    rig.commands.result = -1;
    Modem3G modem = rig.modem();
    EXPECT_EQ(modem.connect(), -1);
    EXPECT_EQ(rig.state.net3G, -1);
    // No modem port at all: the SIM counts as unusable.
    rig.commands.result = 0;
    EXPECT_EQ(modem.connect(), 4);
    char reply[ModemExchange::ReplySize] = "stale";
    EXPECT_EQ(ModemExchange::send(NetworkPaths::modemPort(), "AT\n", reply), -1);
    EXPECT_STREQ(reply, "");
}

TEST(ModemExchange, EchoesAreCollectedAndLongRepliesCut) {
    Modem3GTestRig rig;
    ModemExchange::Timing timing;
    timing.budgetMs = 50;
    timing.settleMs = 50;
    {
        SimulatedModem simulated(SimulatedModem::Card::Echoing);
        ASSERT_TRUE(simulated.start(NetworkPaths::modemPort()));
        char reply[ModemExchange::ReplySize];
        EXPECT_EQ(ModemExchange::send(NetworkPaths::modemPort(), "AT+CPIN?\n", reply, timing), 1);
        const std::string text(reply);
        EXPECT_EQ(text.find("AT+CPIN?"), 0u) << text;
        EXPECT_NE(text.find("+CPIN: READY"), std::string::npos) << text;
    }
    {
        SimulatedModem simulated(SimulatedModem::Card::Babbling);
        ASSERT_TRUE(simulated.start(NetworkPaths::modemPort()));
        char reply[ModemExchange::ReplySize + 8];
        std::memset(reply, 'x', sizeof reply);
        auto &exact = reinterpret_cast<char(&)[ModemExchange::ReplySize]>(reply);
        EXPECT_EQ(ModemExchange::send(NetworkPaths::modemPort(), "AT\n", exact, timing), 1);
        EXPECT_EQ(std::string(reply).size(), static_cast<size_t>(ModemExchange::ReplySize - 1));
        EXPECT_EQ(reply[ModemExchange::ReplySize], 'x');
    }
}
