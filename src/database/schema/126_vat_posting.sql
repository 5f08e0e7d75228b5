-- The commands of a VAT register's list that book and settle its entries: posting the month's
-- manual sales to the ledger, settling marked entries, showing the documents that settle them and
-- the register's sums. They go to the administrators' group; other groups get them through the
-- rights editor.
insert into KP_UPRAWNIENIE (KOD, OPIS, RODZAJ, KODTREE, POZIOMTREE, TEKST, RODO, RODO_Eksport) values
    ('Kp.Fm.Op.RejVAT.Rozlicz', 'Rozliczanie', 'FW', '002007010012', 4, 'Firma / Operacje / Rejestry VAT / Rozliczanie', 0, 0),
    ('Kp.Fm.Op.RejVAT.DoKsiegi', 'Do księgi', 'FW', '002007010013', 4, 'Firma / Operacje / Rejestry VAT / Do księgi', 0, 0),
    ('Kp.Fm.Op.RejVAT.DokRozl', 'Dokumenty rozliczające', 'FW', '002007010014', 4, 'Firma / Operacje / Rejestry VAT / Dokumenty rozliczające', 0, 0),
    ('Kp.Fm.Op.RejVAT.Sum', 'Sumowanie', 'FW', '002007010015', 4, 'Firma / Operacje / Rejestry VAT / Sumowanie', 0, 0);

insert into KP_DOSTEP (KOD, ID_GRUPY, ID_FIRMY, ID2, ID3, ID4, ID5, RODZAJ_DOSTEPU, FLAGA_STANU, STATUS)
    select U.KOD, G.ID, 1, 0, 0, 0, 0, 1, '', 0 from KP_UPRAWNIENIE U, KP_GRUPA G
    where U.KOD in ('Kp.Fm.Op.RejVAT.Rozlicz', 'Kp.Fm.Op.RejVAT.DoKsiegi', 'Kp.Fm.Op.RejVAT.DokRozl',
                    'Kp.Fm.Op.RejVAT.Sum')
      and G.ID = 1;

-- "Do księgi" sums a register's month by the invoice date or, with manual posting, the tax
-- point: an index of its own for each.
create index IX_KP_ZAPIS_REJESTR_WYSTAWIENIE on KP_ZAPIS (ID_REJESTRU_VAT, DATA_WYSTAWIENIA_FAKTURY);
create index IX_KP_ZAPIS_REJESTR_OBOWIAZEK on KP_ZAPIS (ID_REJESTRU_VAT, DATA_NALICZENIA_VAT);
