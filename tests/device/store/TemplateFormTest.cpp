/*
 * Checks how a Template takes typed text into form fields and how it builds such fields from a
 * page. Expected encodings and digests come from python3 and md5sum run as child processes, so
 * both programs must be on the path. Confirmed input lands in several places at once: the field's
 * label, a global per field name, and the window's formValues. Those globals outlive a window, so
 * the fixture clears them after a test. The remaining tests cover focus movement, the translation
 * catalogues, and widgets built from a written page.
 */
#include "DialogResources.h"
#include "JButton.h"
#include "StorePageGlobals.h"
#include "Template.h"
#include "TemplateTestFixture.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTranslator>

namespace {

// Runs a program to its end with input on its stdin and returns its stdout. A timeout or a failed
// start is recorded as a test failure but does not stop the caller, which then gets whatever
// output there was, possibly none.
QByteArray templateFormRun(const QString &program, const QStringList &arguments,
                           const QByteArray &input) {
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    // Both children read stdin to its end, so without this they would wait until the time limit.
    process.closeWriteChannel();
    // A python3 start can take seconds on a busy machine: the limit is only
    // for a peer that hangs.
    EXPECT_TRUE(process.waitForFinished(60000));
    return process.readAllStandardOutput();
}

class TemplateFormTest : public TemplateTestFixture {
protected:
    void SetUp() override {
        TemplateTestFixture::SetUp();
        StoreOnlineFlag = 1;
    }
    void TearDown() override {
        // FormPayValue and InputLink are not in this list; a test that sets them has to clear them
        // itself.
        for (QString *value : {&FormNickValue, &FormUserNameValue, &FormPasswordValue,
                               &FormConformValue, &FormRegtWord2Value, &FormTimeValue,
                               &FormNameValue, &StoreLoginUserName, &StoreLoginPassword})
            value->clear();
        TemplateTestFixture::TearDown();
    }
};

} // namespace

TEST_F(TemplateFormTest, PercentEncodesAsPythonQuotes) {
    const QStringList texts = {QStringLiteral("a b"),
                               QStringLiteral("AZaz09-._~"),
                               QStringLiteral("!*'();:@&=+$,/?#[]%"),
                               QString::fromUtf8("\xe4\xb9\xa6\xe5\xba\x97 caf\xc3\xa9"),
                               QString::fromUtf8("\xf0\x9f\x93\x96\t\n"),
                               QString()};
    // JSON carries the tab, the newline and the non-ASCII texts through the pipe unchanged. The
    // null string arrives as an empty one.
    QJsonArray array;
    for (const QString &text : texts)
        array.append(text);
    // By default quote leaves "/" alone; this safe list makes it "%2F". A space becomes "%20", and
    // "\xc3\xa9" becomes "%C3%A9".
    const QByteArray script =
        "import json,sys\nfrom urllib.parse import quote\n"
        "print(json.dumps([quote(s, safe='-._~') for s in json.load(sys.stdin)]))\n";
    const QByteArray quoted = templateFormRun(QStringLiteral("python3"),
                                              {QStringLiteral("-c"), QString::fromLatin1(script)},
                                              QJsonDocument(array).toJson());
    const QJsonArray expected = QJsonDocument::fromJson(quoted).array();
    // If python3 gave no output the array is empty, and the test stops here before indexing it.
    ASSERT_EQ(expected.size(), texts.size());
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(storePercentEncode(texts[i]), expected[i].toString()) << i;
}

TEST_F(TemplateFormTest, StoresTypedFieldsByFamily) {
    // The digest is of the encoded text "a%20b", not of the typed "a b". md5sum prints 32 hex
    // digits followed by a file name, which left(32) cuts off.
    const QString digest = QString::fromLatin1(
        templateFormRun(QStringLiteral("md5sum"), {}, QByteArray("a%20b")).left(32));
    // A null value means the field has no global to check, and a null entry means formValues must
    // hold the digest. Masked labels are as long as the encoded text: "a b" becomes "a%20b" and
    // shows five stars, while "xy" shows two.
    const struct {
        const char *field;
        const char *typed;
        const char *label;
        QString *value;
        const char *stored;
        const char *entry;
    } cases[] = {
        {"Nick_Name", "Ann", "Ann", &FormNickValue, "Ann", "Ann"},
        {"username", "bo b", "bo b", &FormUserNameValue, "bo%20b", "bo%20b"},
        {"password", "a b", "*****", &FormPasswordValue, "a%20b", nullptr},
        {"userPassword", "a b", "*****", &FormPasswordValue, "a%20b", "a%20b"},
        {"conform", "a b", "a b", &FormConformValue, "a%20b", "a%20b"},
        {"regtword2", "xy", "**", &FormRegtWord2Value, "xy", "xy"},
        {"time1", "9:00", "9:00", &FormTimeValue, "9%3A00", "9%3A00"},
        {"bookname", "x", "x", &FormNameValue, "x", "x"},
        {"other", "x y", "x y", nullptr, nullptr, "x%20y"},
    };
    Template window;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        // Set anew for each row, so that the conform row runs with a password equal to its own
        // encoded text.
        FormPasswordValue = QStringLiteral("a%20b");
        auto *field = new JButton(&window);
        field->link = QString::fromLatin1(c.field);
        window.itemWidgets[0] = field;
        window.widgetCount = 1;
        window.formValues.clear();
        window.storeFormInput(0, true, QString::fromLatin1(c.typed));
        EXPECT_EQ(field->text(), QString::fromLatin1(c.label));
        EXPECT_EQ(field->font().pointSize(), 18);
        if (c.value) {
            EXPECT_EQ(*c.value, QString::fromLatin1(c.stored));
        }
        EXPECT_EQ(window.formValues.value(field->link),
                  c.entry ? QString::fromLatin1(c.entry) : digest);
        // Slot 0 keeps the old pointer until the next row, or the cancelled input below, puts a
        // new field there; nothing may use the slot in between.
        delete field;
    }
    // The username and password rows fill the login globals too, with encoded text and not the
    // digest.
    EXPECT_EQ(StoreLoginUserName, QStringLiteral("bo%20b"));
    EXPECT_EQ(StoreLoginPassword, QStringLiteral("a%20b"));
    // An absent entry reads as an empty string, which would equal an empty digest had md5sum
    // failed; the length rules that out.
    EXPECT_EQ(digest.size(), 32);

    // A cancelled input stores nothing; an empty field name keeps no entry.
    auto *field = new JButton(&window);
    field->link = QStringLiteral("nick");
    window.itemWidgets[0] = field;
    window.formValues.clear();
    FormNickValue = QStringLiteral("kept");
    window.storeFormInput(0, false, QStringLiteral("new"));
    EXPECT_EQ(FormNickValue, QStringLiteral("kept"));
    EXPECT_TRUE(window.formValues.isEmpty());
    field->link.clear();
    window.storeFormInput(0, true, QStringLiteral("new"));
    EXPECT_TRUE(window.formValues.isEmpty());
    // Without a field name the confirmed text is still kept in inputValue.
    EXPECT_EQ(window.inputValue, QStringLiteral("new"));
}

TEST_F(TemplateFormTest, FocusMovesToTheNextFieldId) {
    Template window;
    auto *first = new JButton(&window);
    auto *second = new JButton(&window);
    auto *picture = new JButton(&window);
    window.itemWidgets[0] = first;
    window.itemWidgets[1] = second;
    window.itemWidgets[2] = picture;
    window.widgetCount = 3;
    // The numbers are indexes into itemWidgets. FF22 is in both maps, so one move must focus the
    // field in slot 1 and invert the picture in slot 2.
    window.focusIds = {{QStringLiteral("FF21"), 0}, {QStringLiteral("FF22"), 1}};
    window.imageFocusIds = {{QStringLiteral("FF22"), 2}};
    window.focusId = QStringLiteral("FF21");
    first->focused = true;
    // The input is cancelled, yet the focus still moves on.
    window.storeFormInput(0, false, QString());
    EXPECT_EQ(window.focusId, QStringLiteral("FF22"));
    EXPECT_FALSE(first->focused);
    EXPECT_TRUE(second->focused);
    EXPECT_TRUE(picture->inverted);
    // An id naming no field moves the id on and marks nothing.
    window.focusId = QStringLiteral("FF99");
    second->focused = false;
    first->focused = true;
    window.storeFormInput(0, false, QString());
    // The digits count in decimal and may grow in width: 99 becomes 100.
    EXPECT_EQ(window.focusId, QStringLiteral("FF100"));
    EXPECT_TRUE(first->focused);
    EXPECT_FALSE(second->focused);
}

TEST_F(TemplateFormTest, StoreTextsAreInTheCatalogues) {
    // The catalogues are loaded from resource paths, so this comes before the first load.
    ensureDialogResources();
    // A network failure reads otherwise than a password mismatch.
    const struct {
        // The same source text occurs with and without a disambiguation, and the two must give
        // different translations.
        const char *catalogue;
        const char *source;
        const char *disambiguation;
        const char *text;
    } cases[] = {
        {":/translations/quillo_en.qm", "Connect Net Fail", nullptr, "The passwords do not match"},
        {":/translations/quillo_ru.qm", "Connect Net Fail", nullptr,
         "\xd0\x9f\xd0\xb0\xd1\x80\xd0\xbe\xd0\xbb\xd0\xb8 \xd0\xbd\xd0\xb5 "
         "\xd1\x81\xd0\xbe\xd0\xb2\xd0\xbf\xd0\xb0\xd0\xb4\xd0\xb0\xd1\x8e\xd1\x82"},
        {":/translations/quillo_en.qm", "Connect Net Fail", "network",
         "Could not connect to the network"},
        {":/translations/quillo_en.qm", "DownLoad successfull", nullptr, "Download successful"},
        {":/translations/quillo_en.qm", "Download Damaged", nullptr,
         "The downloaded file is damaged"},
        {":/translations/quillo_en.qm", "Download Incomplete", nullptr,
         "The download is incomplete"},
        {":/translations/quillo_ru.qm", "Insert TF Card", nullptr,
         "\xd0\x92\xd1\x81\xd1\x82\xd0\xb0\xd0\xb2\xd1\x8c\xd1\x82\xd0\xb5 SD-"
         "\xd0\xba\xd0\xb0\xd1\x80\xd1\x82\xd1\x83"}};
    for (const auto &c : cases) {
        QTranslator catalogue;
        ASSERT_TRUE(catalogue.load(QString::fromLatin1(c.catalogue)));
        // An entry missing from a catalogue translates to a null string, so it fails the
        // comparison.
        EXPECT_EQ(catalogue.translate("Template", c.source, c.disambiguation),
                  QString::fromUtf8(c.text))
            << c.catalogue << " " << c.source;
    }
}

TEST_F(TemplateFormTest, BuildsRadioGroupsSelectsAndInputs) {
    StoreOnlineFlag = 0;
    QByteArray options;
    // Builds entries such as ,'o01-1':'10' and ,'o11-0':'110'. Only option 1 ends in -1, which
    // marks it as chosen. The leading comma of the first entry is dropped by mid(1) below.
    for (int i = 0; i < 12; ++i)
        options += QStringLiteral(",'o%1-%2':'%3'")
                       .arg(i, 2, 10, QLatin1Char('0'))
                       .arg(i == 1 ? 1 : 0)
                       .arg(i * 10)
                       .toLatin1();
    writePage(
        "{'001typelist':'radio-group','001count':'12','001#w#':'20','001#h#':'20','001value':'pay',"
        "'001#list#':{" +
        options.mid(1) +
        "},"
        "'002typelist':'select','002#w#':'40','002#h#':'20','002value':'size','002content':'7',"
        "'003typelist':'input','003#w#':'90','003#h#':'20','003value':'nickname',"
        "'003content':'\xc3\x85sa','003link':'find'}");
    // Cleared before the window is built, so the value checked below can only come from the
    // construction, which reads the page.
    FormPayValue.clear();
    Template window;
    // Ten options fit; option 1 is chosen at first.
    ASSERT_EQ(window.widgetCount, 12);
    // The value is a single character whose code is the option's index, here U+0001 and not the
    // digit "1".
    EXPECT_EQ(FormPayValue, QString(QChar(1)));
    auto *third = qobject_cast<JButton *>(window.itemWidgets[2]);
    EXPECT_EQ(third->link, QStringLiteral("pay-2"));
    // The x of 20 is the option's own value in the list, 2 * 10.
    EXPECT_EQ(third->geometry(), QRect(20, 0, 20, 20));
    emit third->release_signal();
    EXPECT_EQ(FormPayValue, QString(QChar(2)));

    // The radio buttons take slots 0 to 9, so the select is in slot 10 and the input in slot 11.
    auto *select = qobject_cast<JButton *>(window.itemWidgets[10]);
    EXPECT_EQ(select->text(), QStringLiteral("7"));
    EXPECT_EQ(select->link, QStringLiteral("size"));
    EXPECT_EQ(select->frameShape(), QFrame::Box);

    auto *input = qobject_cast<JButton *>(window.itemWidgets[11]);
    EXPECT_EQ(input->text(), QString::fromUtf8("\xc3\x85sa"));
    EXPECT_EQ(input->link, QStringLiteral("nickname"));
    EXPECT_EQ(InputLink, QStringLiteral("find"));
    // The page's value stays as its bytes until the reader types one.
    EXPECT_EQ(FormNickValue, QString::fromLatin1("\xc3\x85sa"));
    FormPayValue.clear();
    InputLink.clear();
}
