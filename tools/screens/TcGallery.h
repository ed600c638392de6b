#pragma once

#include <QString>

#include <functional>

class QWidget;
class TFrmMain;

// Shows the program's windows one after another on the databases of the
// current folder and saves a picture of the screen for each into a folder.
class TcGallery
{
public:
    explicit TcGallery(const QString& folder);

    int Run();
    // The whole screen of the display into a PNG file.
    static bool Grab(const QString& file);

private:
    void Shoot(const QString& name);
    void FocusNode(TFrmMain& main, const QStringList& path);
    void ShowDialog(const QString& name, QWidget* dialog);
    void ShowUpdater(TFrmMain& main);
    void ShowPermits(TFrmMain& main, int orgId);
    void ShowSites(TFrmMain& main, const QStringList& section);
    void ShowWaste(TFrmMain& main, int objectId);
    static void AddTransportSection();
    void ShowRepairWizards(TFrmMain& main);

    QString m_folder;
    int m_failures = 0;
};
