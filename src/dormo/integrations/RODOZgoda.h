#pragma once
// One GDPR consent of a person (kind 154): the consent text, where it was obtained and when, and
// its withdrawal (source, date, reason). The person comes as the named parameters "RODO_GUID" (the
// GUID of the person's row) and "TabelaRodzajuPodmiotu" (the table of the person's kind).

#include "dormo/framework/FormatkaEdit.h"

class QDateEdit;
class QPlainTextEdit;
class QTabWidget;
class TFPoleWskazania;

class TFRODOZgoda : public TFFormatkaEdit
{
    Q_OBJECT
public:
    static constexpr int Kind = 154;
    static const char* const InsertSql;
    static const char* const UpdateSql;

    explicit TFRODOZgoda(QWidget* owner = nullptr);

    QTabWidget* pcZgoda;
    TFPoleWskazania* pwRODOZgoda;
    QPlainTextEdit* mTrescZgody;
    TFPoleWskazania* pwZrodloPozyskania;
    QDateEdit* dtDataZgody;
    QDateEdit* dtDataWycofania;
    TFPoleWskazania* pwZrodloWycofania;
    QPlainTextEdit* mPrzyczynaWycofania;
    QPlainTextEdit* mUwagi;

    QString GUIDPodmiotu;
    QString TabelaRodzajuPodmiotu;
    int RodzajPodmiotu = 0;

public Q_SLOTS:
    void ZmienionoZgode();
    void dtDataZgodyChange();
    void BOKClick() override;

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;
};
