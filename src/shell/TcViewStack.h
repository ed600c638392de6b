#pragma once

#include <QStackedWidget>

// The stack of the main window's views, as large as the view it shows: a
// stacked widget asks for the room of its largest page, which would make the
// small views scroll beside the tree on a small screen.
class TcViewStack : public QStackedWidget
{
    Q_OBJECT

public:
    explicit TcViewStack(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};
