#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>

#include "BookShelf.h"
#include "FileLabel.h"
#include "NewspaperShelf.h"
#include "QuilloTown.h"
#include "RussianCatalogue.h"
#include "ShelvesTestSupport.h"

TEST(ShelvesTranslationTest, russianTexts) {
    ShelvesTestScope scope;
    const RussianCatalogue russian;
    ASSERT_TRUE(russian.loaded());
    {
        pushScreenStatus(6);
        NewspaperShelf newspapers;
        EXPECT_EQ(QStringLiteral("Newspaper"), newspapers.titleLabel->text());
        EXPECT_EQ(QString::fromUtf8("Файл отсутствует!"), newspapers.pageLabel->text());
        EXPECT_EQ(QString::fromUtf8("Меню"), newspapers.menuTextLabel->text());
        EXPECT_EQ(QString::fromUtf8("Да"), newspapers.confirmLabel->text());
        ShelvesTestScope::writeBooks({});
        BookShelf books;
        EXPECT_EQ(QString::fromUtf8("Книги"), books.titleLabel->text());
        EXPECT_EQ(QString::fromUtf8("Файл отсутствует!"), books.pageLabel->text());
        QuilloTown town;
        EXPECT_EQ(QString::fromUtf8("Книжный магазин"), town.storeRows[0]->captionLabel->text());
        EXPECT_EQ(QString::fromUtf8("Quillo Жизнь"), town.storeRows[3]->captionLabel->text());
        EXPECT_EQ(QString::fromUtf8("Финансы и экономика"),
                  QCoreApplication::translate("QObject", "FinanceEconomics"));
    }
}
