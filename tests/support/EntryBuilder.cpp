#include "support/EntryBuilder.h"

EntryBuilder::EntryBuilder(int id, int companySigned, const QDate& booked)
{
    Row.Ustaw(QStringLiteral("ID"), id)
        .Ustaw(QStringLiteral("ID_FIRMY"), companySigned)
        .Ustaw(QStringLiteral("NR_DOKUMENTU"), QStringLiteral("FV/%1").arg(id))
        .Ustaw(QStringLiteral("DATA_ZAPISU"), booked)
        .Ustaw(QStringLiteral("Data_Uzyskania_Przychodu"), booked)
        .Ustaw(QStringLiteral("DATA_WYSTAWIENIA_FAKTURY"), booked)
        .Ustaw(QStringLiteral("KIERUNEK"), 1)
        .Ustaw(QStringLiteral("KOLUMNA"), 7)
        .Ustaw(QStringLiteral("wartosc1"), 100.0)
        .Ustaw(QStringLiteral("KWOTA_ZAPISU"), 100.0)
        .Ustaw(QStringLiteral("KWOTA_ZAPISU_WAL"), 100.0)
        .Ustaw(QStringLiteral("Wartosc"), 100.0)
        .Ustaw(QStringLiteral("WARTOSC_WAL"), 100.0)
        .Ustaw(QStringLiteral("SYM_WALUTY"), QStringLiteral("PLN"))
        .Ustaw(QStringLiteral("typ_vat"), 0)
        .Ustaw(QStringLiteral("Bez_VAT"), true)
        .Ustaw(QStringLiteral("STATUS"), 0);
}

EntryBuilder EntryBuilder::Main(int id, int company, const QDate& booked)
{
    return EntryBuilder(id, company, booked);
}

EntryBuilder EntryBuilder::Buffered(int id, int company, const QDate& booked)
{
    return EntryBuilder(id, -company, booked);
}

EntryBuilder EntryBuilder::Child(int id, int parent, int company, const QDate& booked)
{
    EntryBuilder child(id, company, booked);
    child.ChildRow = true;
    child.Row.Ustaw(QStringLiteral("IDDokumentuNadrzednego"), parent)
        .Ustaw(QStringLiteral("KwotaDoNadrzednego"), 100.0)
        .Ustaw(QStringLiteral("KwotaDoNadrzednego_Wal"), 100.0);
    return child;
}

EntryBuilder& EntryBuilder::Set(const QString& parameter, const QVariant& value)
{
    Row.Ustaw(parameter, value);
    return *this;
}

EntryBuilder& EntryBuilder::LedgerNumber(int number)
{
    return Set(QStringLiteral("NR_ZAPISU_KSIEGI"), number);
}

EntryBuilder& EntryBuilder::InRegister(int registerId, int number, const QDate& vatDate, const QDate& deductionMonth)
{
    Set(QStringLiteral("ID_REJESTRU_VAT"), registerId);
    Set(QStringLiteral("NR_ZAPISU_REJESTRU"), number);
    Set(QStringLiteral("DATA_NALICZENIA_VAT"), vatDate);
    if (deductionMonth.isValid())
        Set(QStringLiteral("MIESIAC_ODLICZENIA_VAT"), deductionMonth);
    return *this;
}

EntryBuilder& EntryBuilder::Car(int carId)
{
    return Set(QStringLiteral("ID_Samochodu"), carId);
}

const EntryBuilder& EntryBuilder::Write(TADOConnection& db) const
{
    if (ChildRow)
        Row.WstawPozycjeVAT(db);
    else
        Row.Wstaw(db);
    return *this;
}
