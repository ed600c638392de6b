#pragma once

#include <QIcon>
#include <QToolButton>

// A tool button with two pictures, of which it shows one: picture 0 and
// picture 1 stand for two states of what the button acts on (a quarter that
// can be added, one that can be removed). The state is the caller's; the
// button only shows it. By default picture 0 is a plus and picture 1 a cross.
class TcToggleButton : public QToolButton
{
    Q_OBJECT

public:
    explicit TcToggleButton(QWidget* parent = nullptr);

    void SetPictures(const QIcon& picture0, const QIcon& picture1);
    // 0 or 1; any other index shows picture 0.
    void SetPicture(int index);
    int Picture() const { return m_picture; }

    // Simple drawn pictures for "add" and "remove".
    static QIcon PlusIcon();
    static QIcon CrossIcon();

private:
    QIcon m_pictures[2];
    int m_picture = 0;
};
