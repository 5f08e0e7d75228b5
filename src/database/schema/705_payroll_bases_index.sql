-- The bases of many employees on the lists of a range of dates are read at once when a whole list
-- is calculated: the lists of the range by their date, then each employee's position on each of
-- them by one seek.
create index IX_KP_POZYCJA_LISTY_PLAC_PRACOWNIK_LISTA on KP_POZYCJA_LISTY_PLAC (ID_PRACOWNIKA, TYP_NAGLOWKA, ID_NAGLOWKA);
create index IX_KP_LISTA_PLAC_DATA on KP_LISTA_PLAC (DATA_LISTY);
