#pragma once
// A small declaration form for the forms engine's tests, written into a folder as the program
// keeps its forms: TEST-1.wpform (the main form and its attachment ZAL-A, a table, formulas, a
// cross-field rule, a field filled by the count procedure) with the schema its XML must meet,
// and CYKL.wpform, whose formulas read each other round.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace formfiles {

inline const char* const kTestForm = R"json({
  "formularz": "TEST-1", "kodSystemowy": "TEST-1 (1)", "wersjaSchemy": "1-0E", "NumerWersji": 1,
  "wariant": "1", "namespace": "http://example.org/velmo/test-1", "korzen": "Deklaracja",
  "schemat": "XSD/test-1.xsd",
  "moduly": [
    { "nazwa": "TEST-1", "tytul": "TEST-1 Deklaracja testowa",
      "sekcje": [
        { "tytul": "A. Nagłówek", "pola": [
          { "nazwa": "Rok", "etykieta": "Rok", "rodzaj": "calkowita", "zrodlo": "kontekst.rok", "xml": "Naglowek/Rok" },
          { "nazwa": "Miesiac", "etykieta": "Miesiąc", "rodzaj": "calkowita", "zrodlo": "kontekst.miesiac", "xml": "Naglowek/Miesiac" },
          { "nazwa": "P_7", "etykieta": "Cel złożenia", "rodzaj": "wybor", "wartosci": ["1", "2"], "wymagane": true,
            "xml": "Naglowek/CelZlozenia", "atrybuty": { "poz": "P_7" } },
          { "nazwa": "KodUrzedu", "etykieta": "Urząd skarbowy", "rodzaj": "tekst", "wzorzec": "[0-9]{4}", "xml": "Naglowek/KodUrzedu" }
        ] },
        { "tytul": "B. Podatnik", "pola": [
          { "nazwa": "NIP", "etykieta": "NIP", "rodzaj": "tekst", "zrodlo": "kontekst.NIP", "xml": "Podmiot1/NIP" },
          { "nazwa": "PelnaNazwa", "etykieta": "Nazwa", "rodzaj": "tekst", "xml": "Podmiot1/PelnaNazwa" }
        ] },
        { "tytul": "C. Rozliczenie", "pola": [
          { "nazwa": "P_10", "etykieta": "Przychód", "rodzaj": "grosze", "min": "0", "xml": "PozycjeSzczegolowe/P_10", "kolumnaKwoty": "Przychod" },
          { "nazwa": "P_11", "etykieta": "Inne przychody", "rodzaj": "grosze", "xml": "PozycjeSzczegolowe/P_11" },
          { "nazwa": "P_12", "etykieta": "Razem", "rodzaj": "grosze", "formula": "sum(P_10..P_11) + P_31", "xml": "PozycjeSzczegolowe/P_12" },
          { "nazwa": "P_13", "etykieta": "Podstawa", "rodzaj": "zlote", "formula": "zaokr(P_12)", "xml": "PozycjeSzczegolowe/P_13" },
          { "nazwa": "P_20", "etykieta": "Zaliczki", "rodzaj": "grosze", "xml": "PozycjeSzczegolowe/P_20" },
          { "nazwa": "P_21", "etykieta": "Do zapłaty", "rodzaj": "zlote", "formula": "zaokr(max(P_13 - P_20, 0))", "xml": "PozycjeSzczegolowe/P_21", "kolumnaKwoty": "DoZaplaty" },
          { "nazwa": "P_30", "etykieta": "Wiersz", "rodzaj": "grosze", "tabela": true, "xml": "PozycjeSzczegolowe/P_30" },
          { "nazwa": "P_31", "etykieta": "Suma wierszy", "rodzaj": "grosze", "formula": "sum(P_30)", "xml": "PozycjeSzczegolowe/P_31" }
        ] }
      ],
      "kontrole": [ { "warunek": "P_20 <= P_13", "typ": "E", "pole": "P_20",
                      "komunikat": "Zaliczki nie mogą przekroczyć podstawy", "opis": "Sprawdź poz. P_20" } ]
    },
    { "nazwa": "ZAL-A", "tytul": "ZAL-A Załącznik",
      "sekcje": [ { "tytul": "Załącznik", "pola": [
        { "nazwa": "Z_1", "etykieta": "Opis", "rodzaj": "tekst", "xml": "Zalacznik/Z_1" },
        { "nazwa": "Z_2", "etykieta": "Kwota", "rodzaj": "grosze", "xml": "Zalacznik/Z_2" }
      ] } ]
    }
  ]
})json";

inline const char* const kTestSchema = R"xsd(<?xml version="1.0" encoding="UTF-8"?>
<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns="http://example.org/velmo/test-1"
            targetNamespace="http://example.org/velmo/test-1" elementFormDefault="qualified">
  <xsd:simpleType name="Kwota"><xsd:restriction base="xsd:decimal"><xsd:fractionDigits value="2"/></xsd:restriction></xsd:simpleType>
  <xsd:simpleType name="Zlote"><xsd:restriction base="xsd:integer"/></xsd:simpleType>
  <xsd:element name="Deklaracja"><xsd:complexType><xsd:sequence>
    <xsd:element name="Naglowek"><xsd:complexType><xsd:sequence>
      <xsd:element name="KodFormularza"><xsd:complexType><xsd:simpleContent><xsd:extension base="xsd:string">
        <xsd:attribute name="kodSystemowy" type="xsd:string" use="required"/>
        <xsd:attribute name="wersjaSchemy" type="xsd:string" use="required"/>
      </xsd:extension></xsd:simpleContent></xsd:complexType></xsd:element>
      <xsd:element name="WariantFormularza" type="xsd:byte"/>
      <xsd:element name="Rok" type="xsd:gYear"/>
      <xsd:element name="Miesiac"><xsd:simpleType><xsd:restriction base="xsd:byte"><xsd:minInclusive value="1"/><xsd:maxInclusive value="12"/></xsd:restriction></xsd:simpleType></xsd:element>
      <xsd:element name="CelZlozenia"><xsd:complexType><xsd:simpleContent><xsd:extension base="CelZlozeniaKod">
        <xsd:attribute name="poz" type="xsd:string" fixed="P_7"/>
      </xsd:extension></xsd:simpleContent></xsd:complexType></xsd:element>
      <xsd:element name="KodUrzedu" type="xsd:string"/>
    </xsd:sequence></xsd:complexType></xsd:element>
    <xsd:element name="Podmiot1"><xsd:complexType><xsd:sequence>
      <xsd:element name="NIP" type="xsd:string"/>
      <xsd:element name="PelnaNazwa" type="xsd:string"/>
    </xsd:sequence></xsd:complexType></xsd:element>
    <xsd:element name="PozycjeSzczegolowe"><xsd:complexType><xsd:sequence>
      <xsd:element name="P_10" type="Kwota" minOccurs="0"/>
      <xsd:element name="P_11" type="Kwota" minOccurs="0"/>
      <xsd:element name="P_12" type="Kwota" minOccurs="0"/>
      <xsd:element name="P_13" type="Zlote" minOccurs="0"/>
      <xsd:element name="P_20" type="Kwota" minOccurs="0"/>
      <xsd:element name="P_21" type="Zlote" minOccurs="0"/>
      <xsd:element name="P_30" type="Kwota" minOccurs="0" maxOccurs="unbounded"/>
      <xsd:element name="P_31" type="Kwota" minOccurs="0"/>
    </xsd:sequence></xsd:complexType></xsd:element>
    <xsd:element name="Zalacznik" minOccurs="0" maxOccurs="unbounded"><xsd:complexType><xsd:sequence>
      <xsd:element name="Z_1" type="xsd:string" minOccurs="0"/>
      <xsd:element name="Z_2" type="Kwota" minOccurs="0"/>
    </xsd:sequence></xsd:complexType></xsd:element>
  </xsd:sequence></xsd:complexType></xsd:element>
  <xsd:simpleType name="CelZlozeniaKod"><xsd:restriction base="xsd:byte">
    <xsd:enumeration value="1"/><xsd:enumeration value="2"/>
  </xsd:restriction></xsd:simpleType>
</xsd:schema>
)xsd";

inline const char* const kCycleForm = R"json({
  "formularz": "CYKL", "moduly": [ { "nazwa": "CYKL", "sekcje": [ { "tytul": "A", "pola": [
    { "nazwa": "P_1", "rodzaj": "grosze" },
    { "nazwa": "P_2", "rodzaj": "grosze", "formula": "P_1 + P_4" },
    { "nazwa": "P_3", "rodzaj": "grosze", "formula": "P_2 * 2" },
    { "nazwa": "P_4", "rodzaj": "grosze", "formula": "if(P_1 > 0, P_3, 0)" }
  ] } ] } ]
})json";

inline bool write(const QString& path, const char* text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) >= 0;
}

// The forms folder with the test forms and the schema; true when all were written.
inline bool WriteTestForms(const QString& folder)
{
    return write(QDir(folder).filePath(QStringLiteral("TEST-1.wpform")), kTestForm) &&
           write(QDir(folder).filePath(QStringLiteral("XSD/test-1.xsd")), kTestSchema) &&
           write(QDir(folder).filePath(QStringLiteral("CYKL.wpform")), kCycleForm);
}

} // namespace formfiles
