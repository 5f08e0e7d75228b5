#pragma once
// The main window's status bar: panels of named parameters, each a short text.

#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QStatusBar>
#include <QString>

class TParametrStatusu
{
public:
    explicit TParametrStatusu(QLabel* label) : m_label(label) {}
    void SetText(const QString& text);
    QString Text() const;

private:
    QPointer<QLabel> m_label;
};

// The database panel: "Serwer", "Baza", "Użytkownik", "Dostawca", "Połączenie" and an icon.
class TPanelStatusuBaza : public QWidget
{
    Q_OBJECT
public:
    explicit TPanelStatusuBaza(QWidget* parent = nullptr);
    ~TPanelStatusuBaza() override;

    TParametrStatusu* Parameter(const QString& name);
    void SetIcon(int icon);
    int Icon() const { return m_icon; }

private:
    QHash<QString, TParametrStatusu*> m_parameters;
    QLabel* m_iconLabel;
    int m_icon = 2;
};

class TPaneleStatusow : public QObject
{
    Q_OBJECT
public:
    explicit TPaneleStatusow(QStatusBar* bar);
    TPanelStatusuBaza* PanelBaza() const { return m_database; }

private:
    TPanelStatusuBaza* m_database;
};
