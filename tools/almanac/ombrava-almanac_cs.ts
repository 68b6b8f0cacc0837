<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="cs_CZ">
<context>
    <name>ombrava-almanac</name>
    <message>
        <source> and </source>
        <translation> a </translation>
    </message>
    <message>
        <source>Usage: ombrava-almanac --lat DEGREES --lon DEGREES --utc-offset HOURS --year YEAR
                       [--output FILE | --install] [--force]
       ombrava-almanac --zone ZONE --year YEAR [--lat DEGREES] [--lon DEGREES]
                       [--utc-offset HOURS] [--output FILE | --install] [--force]
       ombrava-almanac --summer-days [--zone ZONE] [--year YEAR]
       ombrava-almanac --list-zones [TEXT]
       ombrava-almanac --find TEXT
       ombrava-almanac --check FILE
       ombrava-almanac --help
</source>
        <translation>Použití: ombrava-almanac --lat STUPNĚ --lon STUPNĚ --utc-offset HODINY --year ROK
                       [--output SOUBOR | --install] [--force]
         ombrava-almanac --zone PÁSMO --year ROK [--lat STUPNĚ] [--lon STUPNĚ]
                       [--utc-offset HODINY] [--output SOUBOR | --install] [--force]
         ombrava-almanac --summer-days [--zone PÁSMO] [--year ROK]
         ombrava-almanac --list-zones [TEXT]
         ombrava-almanac --find TEXT
         ombrava-almanac --check SOUBOR
         ombrava-almanac --help
</translation>
    </message>
    <message>
        <source>
Computes the sunrise and sunset almanac of a place and writes it as the
almanac file that Ombrava reads ("s.dat"): 366 records of three lines (day
key, sunrise, sunset) from 1.1. to 31.12., always with 29.2., in Windows-1250
with CR LF line ends. Times are local standard time (never summer time),
written as the hour, "." and two-digit minutes, e.g. 7.05 and 16.42.

Your own place in one step (the zone's principal city, its standard time,
the almanac put where Ombrava reads it):
  ombrava-almanac --zone Europe/Prague --year 2026 --install

Options (a value may also be given as --option=VALUE; a decimal number may
have a decimal point or a decimal comma, 50.0755 or 50,0755):
  --lat DEGREES       latitude in decimal degrees, north positive (-90 to 90)
  --lon DEGREES       longitude in decimal degrees, east positive (-180 to 180)
  --utc-offset HOURS  offset of local standard time from UTC in hours, -14 to 14,
                      fractions allowed in whole minutes (1, -5, 5.5, 5.75)
  --zone ZONE         a time zone of the system's tz database (Debian tzdata),
                      e.g. Europe/Prague: the coordinates of its principal city
                      (zone1970.tab, else zone.tab) and its standard time (the
                      lowest offset of the year, i.e. winter time); --lat, --lon
                      and --utc-offset given beside it take their place
  --year YEAR         the year to compute, 1800 to 2200
  --output FILE       the file to write (default "s.dat")
  --install           write the almanac where Ombrava reads it, instead of
                      --output: s.dat in the working folder ($OMBRAVA_HOME,
                      default ~/Ombrava) and c:\dech\s.dat (dech/s.dat below
                      $OMBRAVA_DRIVE_C, default ~/.local/share/ombrava/drive_c);
                      both files are written or neither is changed
  --force             replace an existing file (only a regular file is replaced,
                      never a folder, link, FIFO or device)
  --summer-days       print the two days to type into "Letní čas od:" and
                      "Do:" for the zone (default: the system's zone) and the
                      year (default: this year): the day before each change of
                      the clocks, usually a Saturday
  --list-zones [TEXT] list the zones whose names contain TEXT, or whose cities
                      are called so (Czech or English names, any case, with or
                      without diacritics: Praha, prague, Plzen), with the
                      coordinates of their principal cities
  --find TEXT         list the cities called so, as --list-zones matches them,
                      with their country, coordinates and zone (Debian
                      libgweather-4-common and the zone tables)
  --check FILE        check an almanac: CR LF line ends, 366 days 1.1. to 31.12.
                      in calendar order, day keys, times H.MM, sunrise before
                      sunset; names the line of the first problem
  --help              show this text

Sunrise and sunset are the moments when the centre of the Sun stands 0.8333
degrees below the horizon (34' of refraction and 16' of the Sun's radius),
computed with Jean Meeus's solar equations as the NOAA solar calculator uses
them, each rounded to the nearest minute and counted in the local day in which
it falls.

29.2. in a year that is not a leap year: the file always holds the record,
and for such a year its times are the mean of the unrounded times of 28.2.
and 1.3., rounded to the nearest minute.

A place where some day has no sunrise or no sunset (polar day or night), where
a time rounds to 24.00, or where some day's sunset does not come after its
sunrise (a standard-time offset far from the longitude), cannot be written in
this form: the program then names the first such day and writes nothing.

Exit status: 0 done, 1 refused, not written or a problem found, 2 bad arguments.

Example (Prague, standard time UTC+1):
  ombrava-almanac --lat 50.0755 --lon 14.4378 --utc-offset 1 --year 2024
</source>
        <translation>
Spočítá almanach východů a západů Slunce pro místo a zapíše jej jako soubor
almanachu, který čte Ombrava („s.dat“): 366 záznamů po třech řádcích (den,
východ, západ) od 1.1. do 31.12., vždy s 29.2., ve Windows-1250 s konci řádků
CR LF. Časy jsou v místním pásmovém čase (nikdy v letním), zapsané jako hodina,
„.“ a dvoumístné minuty, např. 7.05 a 16.42.

Vlastní místo jedním příkazem (hlavní město pásma, jeho pásmový čas, almanach
uložený tam, kde jej Ombrava čte):
  ombrava-almanac --zone Europe/Prague --year 2026 --install

Volby (hodnotu lze zadat i jako --volba=HODNOTA; desetinné číslo může mít
desetinnou tečku i čárku, 50.0755 nebo 50,0755):
  --lat STUPNĚ        zeměpisná šířka ve stupních, sever kladně (-90 až 90)
  --lon STUPNĚ        zeměpisná délka ve stupních, východ kladně (-180 až 180)
  --utc-offset HODINY posun místního pásmového času od UTC v hodinách, -14 až 14,
                      zlomky v celých minutách (1, -5, 5.5, 5.75)
  --zone PÁSMO        časové pásmo z databáze systému (Debian tzdata), např.
                      Europe/Prague: souřadnice jeho hlavního města (zone1970.tab,
                      jinak zone.tab) a jeho pásmový čas (nejmenší posun roku,
                      tedy zimní čas); --lat, --lon a --utc-offset zadané vedle
                      něj platí místo nich
  --year ROK          rok výpočtu, 1800 až 2200
  --output SOUBOR     soubor k zápisu (výchozí „s.dat“)
  --install           zapíše almanach tam, kde jej Ombrava čte, místo --output:
                      s.dat v pracovní složce ($OMBRAVA_HOME, výchozí ~/Ombrava)
                      a c:\dech\s.dat (dech/s.dat pod $OMBRAVA_DRIVE_C, výchozí
                      ~/.local/share/ombrava/drive_c); zapíší se oba soubory,
                      nebo se nezmění žádný
  --force             nahradí existující soubor (jen obyčejný soubor, nikdy
                      složku, odkaz, FIFO ani zařízení)
  --summer-days       vypíše dva dny k zadání do „Letní čas od:“ a „Do:“ pro
                      pásmo (výchozí: pásmo systému) a rok (výchozí: letošní):
                      den před každou změnou času, obvykle sobotu
  --list-zones [TEXT] vypíše pásma, jejichž název obsahuje TEXT nebo jejichž
                      města se tak jmenují (české i anglické názvy, velikost
                      písmen ani diakritika nerozhodují: Praha, prague, Plzen),
                      se souřadnicemi jejich hlavních měst
  --find TEXT         vypíše města toho jména, jak je najde --list-zones, se
                      státem, souřadnicemi a pásmem (Debian libgweather-4-common
                      a tabulky pásem)
  --check SOUBOR      zkontroluje almanach: konce řádků CR LF, 366 dní 1.1. až
                      31.12. v pořadí kalendáře, klíče dnů, časy H.MM, východ
                      před západem; jmenuje řádek první chyby
  --help              zobrazí tento text

Východ a západ Slunce jsou okamžiky, kdy střed Slunce stojí 0,8333 stupně pod
obzorem (34' refrakce a 16' poloměru Slunce), spočtené slunečními rovnicemi
Jeana Meeuse, jak je používá sluneční kalkulátor NOAA, každý zaokrouhlený na
celou minutu a počítaný v tom místním dni, do kterého připadne.

29.2. v nepřestupném roce: soubor záznam obsahuje vždy a jeho časy jsou průměrem
nezaokrouhlených časů 28.2. a 1.3., zaokrouhleným na celou minutu.

Místo, kde některý den nemá východ nebo západ Slunce (polární den či noc), kde
se čas zaokrouhlí na 24.00 nebo kde západ některého dne nepřijde po východu
(pásmový čas daleko od zeměpisné délky), nelze v této podobě zapsat: program
pak jmenuje první takový den a nic nezapíše.

Návratový kód: 0 hotovo, 1 odmítnuto, nezapsáno nebo nalezena chyba, 2 chybné
argumenty.

Příklad (Praha, pásmový čas UTC+1):
  ombrava-almanac --lat 50.0755 --lon 14.4378 --utc-offset 1 --year 2024
</translation>
    </message>
    <message>
        <source>the zone tables in %1 give no city for %2; give --lat and --lon</source>
        <translation>tabulky pásem v %1 neuvádějí pro %2 žádné město; zadejte --lat a --lon</translation>
    </message>
    <message>
        <source>cannot read zone1970.tab or zone.tab in %1; is the Debian package tzdata installed?</source>
        <translation>nelze číst zone1970.tab ani zone.tab v %1; je nainstalován balíček Debianu tzdata?</translation>
    </message>
    <message>
        <source>no time zone or city matches "%1"</source>
        <translation>„%1“ neodpovídá žádné časové pásmo ani město</translation>
    </message>
    <message>
        <source>%1 (is the Debian package libgweather-4-common installed?)</source>
        <translation>%1 (je nainstalován balíček Debianu libgweather-4-common?)</translation>
    </message>
    <message>
        <source>no city matches "%1"</source>
        <translation>„%1“ neodpovídá žádné město</translation>
    </message>
    <message>
        <source>the almanac of %1: ombrava-almanac %2 --year YEAR --install</source>
        <translation>almanach pro %1: ombrava-almanac %2 --year ROK --install</translation>
    </message>
    <message>
        <source>cannot tell the system's time zone; give --zone</source>
        <translation>časové pásmo systému nelze zjistit; zadejte --zone</translation>
    </message>
    <message>
        <source>%1: no summer time; leave "Letní čas od:" and "Do:" empty</source>
        <translation>%1: bez letního času; „Letní čas od:“ a „Do:“ nechte prázdné</translation>
    </message>
    <message>
        <source>does not exist</source>
        <translation>neexistuje</translation>
    </message>
    <message>
        <source>is a folder, not an almanac file</source>
        <translation>je to složka, ne soubor almanachu</translation>
    </message>
    <message>
        <source>is a device, not an almanac file</source>
        <translation>je to zařízení, ne soubor almanachu</translation>
    </message>
    <message>
        <source>is a FIFO, not an almanac file</source>
        <translation>je to pojmenovaná roura (FIFO), ne soubor almanachu</translation>
    </message>
    <message>
        <source>is a socket, not an almanac file</source>
        <translation>je to soket, ne soubor almanachu</translation>
    </message>
    <message>
        <source>is larger than 1 MB, far more than an almanac</source>
        <translation>je větší než 1 MB, mnohem víc než almanach</translation>
    </message>
    <message>
        <source>cannot read %1: it %2</source>
        <translation>nelze číst %1: %2</translation>
    </message>
    <message>
        <source>cannot make an almanac for this place: %1.
The almanac needs one sunrise and one sunset on every day; nothing was written.</source>
        <translation>pro toto místo nelze almanach vytvořit: %1.
Almanach potřebuje východ i západ Slunce v každém dni; nic nebylo zapsáno.</translation>
    </message>
    <message>
        <source>%1; nothing was written</source>
        <translation>%1; nic nebylo zapsáno</translation>
    </message>
    <message>
        <source>wrote %1 days to %2</source>
        <translation>zapsáno %1 dní do %2</translation>
    </message>
    <message>
        <source>%1 has two signs: "%2"</source>
        <translation>%1 má dvě znaménka: „%2“</translation>
    </message>
    <message>
        <source>%1 needs a decimal number, not "%2"</source>
        <translation>%1 potřebuje desetinné číslo, ne „%2“</translation>
    </message>
    <message>
        <source>%1 must lie between %2 and %3, not %4</source>
        <translation>%1 musí ležet mezi %2 a %3, ne %4</translation>
    </message>
    <message>
        <source>--year needs a whole number, not "%1"</source>
        <translation>--year potřebuje celé číslo, ne „%1“</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 je zadáno dvakrát</translation>
    </message>
    <message>
        <source>--utc-offset must be a whole number of minutes (such as 5.5 or 5.75), not %1</source>
        <translation>--utc-offset musí být celý počet minut (např. 5.5 nebo 5.75), ne %1</translation>
    </message>
    <message>
        <source>--zone needs a zone name such as Europe/Prague</source>
        <translation>--zone potřebuje název pásma, např. Europe/Prague</translation>
    </message>
    <message>
        <source>--find needs a name such as Brno</source>
        <translation>--find potřebuje název, např. Brno</translation>
    </message>
    <message>
        <source>%1 needs a file name</source>
        <translation>%1 potřebuje název souboru</translation>
    </message>
    <message>
        <source>%1 takes no other option</source>
        <translation>%1 nebere žádnou další volbu</translation>
    </message>
    <message>
        <source>--summer-days takes only --zone and --year</source>
        <translation>--summer-days bere jen --zone a --year</translation>
    </message>
    <message>
        <source>--install and --output exclude each other</source>
        <translation>--install a --output se vylučují</translation>
    </message>
    <message>
        <source>missing %1</source>
        <translation>chybí %1</translation>
    </message>
    <message>
        <source>missing %1 (or --zone ZONE for the place)</source>
        <translation>chybí %1 (nebo --zone PÁSMO pro místo)</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 nebere hodnotu</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>neznámá volba %1</translation>
    </message>
    <message>
        <source>unexpected argument "%1"</source>
        <translation>nečekaný argument „%1“</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 potřebuje hodnotu</translation>
    </message>
    <message>
        <source>unknown time zone "%1" (cannot read zone1970.tab or zone.tab in %2; is the Debian package tzdata installed?)</source>
        <translation>neznámé časové pásmo „%1“ (nelze číst zone1970.tab ani zone.tab v %2; je nainstalován balíček Debianu tzdata?)</translation>
    </message>
    <message>
        <source>unknown time zone "%1"; --list-zones TEXT lists the zones whose names or cities match TEXT</source>
        <translation>neznámé časové pásmo „%1“; --list-zones TEXT vypíše pásma, jejichž název nebo města odpovídají TEXTU</translation>
    </message>
    <message>
        <source>%1 keeps local mean time in %2 (%3), not a whole number of minutes; give --utc-offset</source>
        <translation>%1 má v roce %2 místní střední čas (%3), ne celý počet minut; zadejte --utc-offset</translation>
    </message>
    <message>
        <source>--output "%1" has characters that a Windows-1250 name cannot hold</source>
        <translation>--output „%1“ obsahuje znaky, které název ve Windows-1250 nepojme</translation>
    </message>
    <message>
        <source>--output is longer than %1 characters</source>
        <translation>--output je delší než %1 znaků</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>pondělí</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>úterý</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>středa</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>čtvrtek</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>pátek</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>sobota</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>neděle</translation>
    </message>
    <message>
        <source>%1: the clocks go forward in the night after %2 and back in the night after %3;
type %4 into "Letní čas od:" and %5 into "Do:"</source>
        <translation>%1: čas se posouvá vpřed v noci po dni %2 a zpět v noci po dni %3;
zadejte %4 do „Letní čas od:“ a %5 do „Do:“</translation>
    </message>
    <message>
        <source>%1: summer time spans the new year, which one year's "Letní čas od:" and "Do:" cannot express: it ends in the night after %2 and begins again in the night after %3</source>
        <translation>%1: letní čas trvá přes Nový rok, což „Letní čas od:“ a „Do:“ jednoho roku nevyjádří: končí v noci po dni %2 a znovu začíná v noci po dni %3</translation>
    </message>
    <message>
        <source>%1: the clocks change otherwise than once forward and once back by one hour (%2); "Letní čas od:" and "Do:" cannot express it</source>
        <translation>%1: čas se mění jinak než jednou vpřed a jednou zpět o hodinu (%2); „Letní čas od:“ a „Do:“ to nevyjádří</translation>
    </message>
    <message>
        <source>is a folder</source>
        <translation>je složka</translation>
    </message>
    <message>
        <source>is a symbolic link</source>
        <translation>je symbolický odkaz</translation>
    </message>
    <message>
        <source>is a FIFO</source>
        <translation>je pojmenovaná roura</translation>
    </message>
    <message>
        <source>is a device</source>
        <translation>je zařízení</translation>
    </message>
    <message>
        <source>is a socket</source>
        <translation>je soket</translation>
    </message>
    <message>
        <source>cannot be examined (%1)</source>
        <translation>nelze prozkoumat (%1)</translation>
    </message>
    <message>
        <source>is no regular file</source>
        <translation>není obyčejný soubor</translation>
    </message>
    <message>
        <source>%1 exists; give --force to replace it</source>
        <translation>%1 už existuje; k nahrazení zadejte --force</translation>
    </message>
    <message>
        <source>%1 %2; only a regular file is replaced, even with --force</source>
        <translation>%1 %2; i s --force lze nahradit jen obyčejný soubor</translation>
    </message>
    <message>
        <source>%1 %2; the old almanac is kept there, so only a regular file is replaced</source>
        <translation>%1 %2; tam se ukládá dosavadní almanach, proto lze nahradit jen obyčejný soubor</translation>
    </message>
    <message>
        <source>the temporary file %1 is in the way; remove it first</source>
        <translation>v cestě je dočasný soubor %1; nejprve jej odstraňte</translation>
    </message>
    <message>
        <source>cannot make the folder %1: %2</source>
        <translation>nelze vytvořit složku %1: %2</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>nelze zapsat %1: %2</translation>
    </message>
    <message>
        <source>cannot keep a copy of %1 as %2: %3</source>
        <translation>nelze uložit kopii %1 jako %2: %3</translation>
    </message>
    <message>
        <source>cannot give %1 the name %2: %3</source>
        <translation>nelze přejmenovat %1 na %2: %3</translation>
    </message>
    <message>
        <source>cannot be opened (%1)</source>
        <translation>nelze jej otevřít (%1)</translation>
    </message>
    <message>
        <source>cannot be read (%1)</source>
        <translation>při jeho čtení nastala chyba (%1)</translation>
    </message>
    <message>
        <source>%1: line %2: %3</source>
        <translation>%1: řádek %2: %3</translation>
    </message>
    <message>
        <source>the file starts with a UTF-8 byte-order mark (the bytes EF BB BF, which some editors put first when they save as UTF-8); the almanac is Windows-1250 text without it, and with it the program does not find the day 1.1.</source>
        <translation>soubor začíná značkou pořadí bajtů UTF-8 (BOM, bajty EF BB BF, které některé editory vkládají na začátek při ukládání v UTF-8); almanach je text ve Windows-1250 bez této značky a program s ní nenajde den 1.1.</translation>
    </message>
    <message>
        <source>the file has LF line ends (as editors outside Windows save it); the almanac needs CR LF line ends, and with LF alone the program finds no day</source>
        <translation>soubor má konce řádků LF (jak je ukládají editory mimo Windows); almanach potřebuje konce řádků CR LF a se samotným LF program nenajde žádný den</translation>
    </message>
    <message>
        <source>the line ends in LF alone; the almanac needs CR LF line ends</source>
        <translation>řádek končí samotným LF; almanach potřebuje konce řádků CR LF</translation>
    </message>
    <message>
        <source>the line ends in CR alone; the almanac needs CR LF line ends</source>
        <translation>řádek končí samotným CR; almanach potřebuje konce řádků CR LF</translation>
    </message>
    <message>
        <source>the file ends after %1 days, before the record %2 (an almanac holds 366 days, 1.1. to 31.12.)</source>
        <translation>soubor končí před záznamem dne %2, úplných dní v něm je %1 (almanach obsahuje 366 dní, od 1.1. do 31.12.)</translation>
    </message>
    <message>
        <source>"%1" is no day key (day and month without leading zeros, each followed by a full stop); expected %2</source>
        <translation>„%1“ není klíč dne (den a měsíc bez úvodních nul, za každým tečka); zde má stát %2</translation>
    </message>
    <message>
        <source>the day %1 stands where %2 belongs (366 days 1.1. to 31.12. in calendar order, 29.2. included)</source>
        <translation>den %1 stojí na místě, kam patří %2 (366 dní od 1.1. do 31.12. v kalendářním pořadí, včetně 29.2.)</translation>
    </message>
    <message>
        <source>the file ends before the sunrise of %1</source>
        <translation>soubor končí před východem Slunce dne %1</translation>
    </message>
    <message>
        <source>the file ends before the sunset of %1</source>
        <translation>soubor končí před západem Slunce dne %1</translation>
    </message>
    <message>
        <source>the sunrise of %1, "%2", is no time H.MM (hour 0-23, a full stop, two-digit minutes 00-59)</source>
        <translation>východ Slunce dne %1, „%2“, není čas ve tvaru H.MM (hodina 0–23, tečka, dvoumístné minuty 00–59)</translation>
    </message>
    <message>
        <source>the sunset of %1, "%2", is no time H.MM (hour 0-23, a full stop, two-digit minutes 00-59)</source>
        <translation>západ Slunce dne %1, „%2“, není čas ve tvaru H.MM (hodina 0–23, tečka, dvoumístné minuty 00–59)</translation>
    </message>
    <message>
        <source>the sunset of %1, %2, is not after its sunrise, %3</source>
        <translation>západ Slunce dne %1 (%2) není později než východ (%3)</translation>
    </message>
    <message>
        <source>the file goes on after the last day 31.12.: "%1"</source>
        <translation>soubor pokračuje i za posledním dnem 31.12.: „%1“</translation>
    </message>
    <message>
        <source>366 days 1.1. to 31.12.; sunrise from %1 (%2) to %3 (%4), sunset from %5 (%6) to %7 (%8)</source>
        <translation>366 dní od 1.1. do 31.12.; východ Slunce od %1 (%2) do %3 (%4), západ Slunce od %5 (%6) do %7 (%8)</translation>
    </message>
</context>
</TS>