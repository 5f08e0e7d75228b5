#pragma once
// A partner's dated statuses, edited from his card: the periods of the research and development
// centre status (kind 117) and the days from which the bad-debt relief of art. 26i applies to his
// sales and purchase documents (kind 122).

#include <QDate>

#include "dormo/framework/FormatkaEdit.h"

class QCheckBox;
class QDateEdit;

class TFCentrumBadawczoRozwojowe : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFCentrumBadawczoRozwojowe(QWidget* owner = nullptr);
    static constexpr int Kind = 117;
    static const QString KoniecPrzedPoczatkiem;

    QDateEdit* dtDataOd;
    QCheckBox* cbDataDo;
    QDateEdit* dtDataDo;

public Q_SLOTS:
    void BOKClick() override;
    void cbDataDoClick();

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    int m_owner = 0;
    // The end holds no date yet (a new period, or a stored one without end): ticking the box
    // proposes today.
    bool m_endEmpty = true;
    bool m_loading = false;
};

class TFStatus_26I : public TFFormatkaEdit
{
    Q_OBJECT
public:
    explicit TFStatus_26I(QWidget* owner = nullptr);
    static constexpr int Kind = 122;
    // The first day the relief can apply; the partner's row of that day is his base entry.
    static const QDate PierwszyDzien;
    static const QString ZaWczesnie;
    static const QString DataIstnieje;
    static const QString WpisBazowy;

    QDateEdit* dtDataOd;
    QCheckBox* cbZakup;
    QCheckBox* cbSprzedaz;

public Q_SLOTS:
    void BOKClick() override;

protected:
    void PrepareForm(bool prepare) override;
    void ApplyChanges(TParameters* parameters) override;

private:
    int m_owner = 0;
};

void RegisterPartnerStatusForms();
