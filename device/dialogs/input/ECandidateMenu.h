#ifndef ECANDIDATEMENU_H
#define ECANDIDATEMENU_H

#include <QLabel>
#include <QStringList>
#include <QWidget>

// The strip left of the input frame: the mode menu (one input mode a
// button) or the pinyin candidate list (slot 0 the typed letters or the
// association title, slots 1 to 8 the candidates, slot 9 the down arrow).
class ECandidateMenu : public QWidget {
    Q_OBJECT

public:
    enum menuType { ModeMenu = 0, CandidateList = 1 };

    ECandidateMenu(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    void resetMenu();
    void setCandidateList(QStringList &list);
    void setItemText(int k, const QString &text);

    menuType menuKind = ModeMenu;
    QLabel *labels[10];

protected:
    void paintEvent(QPaintEvent *event) override;
};

#endif // ECANDIDATEMENU_H
