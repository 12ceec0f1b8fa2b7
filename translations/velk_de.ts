<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
    <context>
        <name>AgentEngine</name>
        <message>
            <source>looked in %1 and in its characters folder</source>
            <translation>gesucht in %1 und in seinem Ordner characters</translation>
        </message>
        <message>
            <source>no character of this name is loaded</source>
            <translation>keine Figur dieses Namens ist geladen</translation>
        </message>
    </context>
    <context>
        <name>Autostart</name>
        <message>
            <source>The folder %1 cannot be made.</source>
            <translation>Der Ordner %1 kann nicht angelegt werden.</translation>
        </message>
        <message>
            <source>%1 cannot be written: %2.</source>
            <translation>%1 kann nicht geschrieben werden: %2.</translation>
        </message>
        <message>
            <source>%1 cannot be removed: %2.</source>
            <translation>%1 kann nicht entfernt werden: %2.</translation>
        </message>
        <message>
            <source>%1 names no program to start.</source>
            <translation>%1 nennt kein Programm, das gestartet werden kann.</translation>
        </message>
        <message>
            <source>VELK will start when you log in.</source>
            <translation>VELK startet, wenn Sie sich anmelden.</translation>
        </message>
        <message>
            <source>VELK will not start when you log in.</source>
            <translation>VELK startet nicht, wenn Sie sich anmelden.</translation>
        </message>
        <message>
            <source>VELK could not set itself to start when you log in.</source>
            <translation>VELK konnte sich nicht so einrichten, dass es bei Ihrer Anmeldung startet.</translation>
        </message>
    </context>
    <context>
        <name>CharacterFile</name>
        <message>
            <source>no character file</source>
            <translation>keine Figurendatei</translation>
        </message>
    </context>
    <context>
        <name>CommandLine</name>
        <message>
            <source>open the exercises now (as "Exercise Now")</source>
            <translation>die Übungen jetzt öffnen (wie „Jetzt üben“)</translation>
        </message>
        <message>
            <source>browse the exercises by body area</source>
            <translation>die Übungen nach Körperbereich durchsehen</translation>
        </message>
        <message>
            <source>open the workstation setup guide</source>
            <translation>die Anleitung zum Einrichten des Arbeitsplatzes öffnen</translation>
        </message>
        <message>
            <source>pause the reminders</source>
            <translation>die Erinnerungen anhalten</translation>
        </message>
        <message>
            <source>resume the reminders</source>
            <translation>die Erinnerungen fortsetzen</translation>
        </message>
        <message>
            <source>open the options</source>
            <translation>die Optionen öffnen</translation>
        </message>
        <message>
            <source>open the user manual</source>
            <translation>das Benutzerhandbuch öffnen</translation>
        </message>
        <message>
            <source>show the about box</source>
            <translation>das Fenster „Über VELK“ zeigen</translation>
        </message>
        <message>
            <source>end the running VELK</source>
            <translation>das laufende VELK beenden</translation>
        </message>
        <message>
            <source>one option at a time, not "%1"</source>
            <translation>nur eine Option auf einmal, nicht „%1“</translation>
        </message>
        <message>
            <source>unknown option "%1"</source>
            <translation>unbekannte Option „%1“</translation>
        </message>
        <message>
            <source>Usage: %1 [OPTION]
Starts VELK, or hands the option to the VELK that already runs on this desktop.
Without an option, a running VELK opens the exercise browser.

</source>
            <translation>Aufruf: %1 [OPTION]
Startet VELK oder gibt die Option an das VELK weiter, das auf diesem Desktop bereits läuft.
Ohne Option öffnet ein laufendes VELK die Übersicht der Übungen.

</translation>
        </message>
        <message>
            <source>show this text</source>
            <translation>diesen Text zeigen</translation>
        </message>
        <message>
            <source>show the version</source>
            <translation>die Version zeigen</translation>
        </message>
        <message>
            <source>--autostart takes on or off, not "%1"</source>
            <translation>--autostart erwartet on oder off, nicht „%1“</translation>
        </message>
        <message>
            <source>start VELK when you log in, or not</source>
            <translation>VELK bei der Anmeldung starten oder nicht</translation>
        </message>
        <message>
            <source>show your week (as "My Week")</source>
            <translation>Ihre Woche zeigen (wie „Meine Woche“)</translation>
        </message>
        <message>
            <source>--export-history takes the file to write</source>
            <translation>--export-history braucht die Datei, die geschrieben werden soll</translation>
        </message>
        <message>
            <source>write the history of what VELK did as CSV to FILE, a new file (- for the standard output); --force replaces an existing FILE</source>
            <translation>den Verlauf dessen, was VELK getan hat, als CSV in DATEI schreiben, eine neue Datei (- für die Standardausgabe); --force ersetzt eine vorhandene DATEI</translation>
        </message>
        <message>
            <source>clear the history of what VELK did</source>
            <translation>den Verlauf dessen, was VELK getan hat, löschen</translation>
        </message>
    </context>
    <context>
        <name>Conversions</name>
        <message>
            <source>"%1" is not a number</source>
            <translation>„%1“ ist keine Zahl</translation>
        </message>
        <message>
            <source>"%1" is too large</source>
            <translation>„%1“ ist zu groß</translation>
        </message>
        <message>
            <source>"%1" is outside -32768 to 32767</source>
            <translation>„%1“ liegt außerhalb von -32768 bis 32767</translation>
        </message>
        <message>
            <source>"%1" is neither True, False nor a number</source>
            <translation>„%1“ ist weder True noch False noch eine Zahl</translation>
        </message>
    </context>
    <context>
        <name>Disclaimer</name>
        <message>
            <source>The disclaimer file data/disclaimer.dat is missing or cannot be read.</source>
            <translation>Die Datei data/disclaimer.dat mit dem Haftungsausschluss fehlt oder kann nicht gelesen werden.</translation>
        </message>
    </context>
    <context>
        <name>GetData</name>
        <message>
            <source>NO NODE FOUND!</source>
            <translation>KEIN KNOTEN GEFUNDEN!</translation>
        </message>
        <message>
            <source>The options file is missing, so option "%1" was not saved</source>
            <translation>Die Optionsdatei fehlt, daher wurde die Option „%1“ nicht gespeichert</translation>
        </message>
        <message>
            <source>The options file cannot be read (%1), so option "%2" was not saved and the file was left as it was</source>
            <translation>Die Optionsdatei kann nicht gelesen werden (%1), daher wurde die Option „%2“ nicht gespeichert und die Datei blieb unverändert</translation>
        </message>
        <message>
            <source>The value of option "%1" holds character U+%2, which an XML file cannot hold; nothing was saved</source>
            <translation>Der Wert der Option „%1“ enthält das Zeichen U+%2, das in einer XML-Datei nicht vorkommen darf; nichts wurde gespeichert</translation>
        </message>
        <message>
            <source>The option has no OptionValue element directly inside it; nothing was saved</source>
            <translation>Die Option enthält kein OptionValue-Element auf erster Ebene; nichts wurde gespeichert</translation>
        </message>
        <message>
            <source>The options file is read-only, so option "%1" was not saved</source>
            <translation>Die Optionsdatei ist schreibgeschützt, daher wurde die Option „%1“ nicht gespeichert</translation>
        </message>
        <message>
            <source>Option "%1" could not be saved: the folder %2 cannot be made</source>
            <translation>Die Option „%1“ konnte nicht gespeichert werden: Der Ordner %2 kann nicht angelegt werden</translation>
        </message>
        <message>
            <source>Option "%1" was not saved: the new text would not read back (%2); the file was left as it was</source>
            <translation>Die Option „%1“ wurde nicht gespeichert: Der neue Text ließe sich nicht wieder einlesen (%2); die Datei blieb unverändert</translation>
        </message>
        <message>
            <source>Option "%1" could not be saved: %2; the file was left as it was</source>
            <translation>Die Option „%1“ konnte nicht gespeichert werden: %2; die Datei blieb unverändert</translation>
        </message>
        <message>
            <source>the file does not exist</source>
            <translation type="vanished">die Datei existiert nicht</translation>
        </message>
        <message>
            <source>the file is empty</source>
            <translation>die Datei ist leer</translation>
        </message>
        <message>
            <source>not well-formed XML: %1</source>
            <translation>kein wohlgeformtes XML: %1</translation>
        </message>
        <message>
            <source>a file holds at most 32767 items</source>
            <translation>eine Datei enthält höchstens 32767 Einträge</translation>
        </message>
        <message>
            <source>Category %1 is none of 0, 1, 2 and 3</source>
            <translation>Category %1 ist keiner der Werte 0, 1, 2 und 3</translation>
        </message>
    </context>
    <context>
        <name>NotePicture</name>
        <message>
            <source>About VELK and the disclaimer</source>
            <translation>Über VELK und Haftungsausschluss</translation>
        </message>
    </context>
    <context>
        <name>OptionTable</name>
        <message>
            <source>a reminder interval of %1 minutes is under the shortest VELK accepts, %2 minute</source>
            <translation>ein Erinnerungsintervall von %1 Minuten liegt unter dem kürzesten, das VELK annimmt: %2 Minute</translation>
        </message>
        <message>
            <source>%1 is outside %2 to %3, the values VELK accepts for %4</source>
            <translation>%1 liegt außerhalb von %2 bis %3, den Werten, die VELK für %4 annimmt</translation>
        </message>
    </context>
    <context>
        <name>PagedViewer</name>
        <message>
            <source>Previous</source>
            <translation>Zurück</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Weiter</translation>
        </message>
        <message>
            <source>Finish</source>
            <translation>Fertig</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Schließen</translation>
        </message>
    </context>
    <context>
        <name>PagingKeys</name>
        <message>
            <source>Paging keys</source>
            <translation>Tasten zum Blättern</translation>
        </message>
        <message>
            <source>Left arrow: previous page. Right arrow: next page. Esc: close.</source>
            <translation>Pfeil nach links: vorherige Seite. Pfeil nach rechts: nächste Seite. Esc: schließen.</translation>
        </message>
    </context>
    <context>
        <name>RuntimeError</name>
        <message>
            <source>Run-time error %1: %2</source>
            <translation>Laufzeitfehler %1: %2</translation>
        </message>
        <message>
            <source> in %1</source>
            <translation> in %1</translation>
        </message>
        <message>
            <source>Invalid procedure call or argument</source>
            <translation>Unzulässiger Prozeduraufruf oder ungültiges Argument</translation>
        </message>
        <message>
            <source>Overflow</source>
            <translation>Überlauf</translation>
        </message>
        <message>
            <source>Subscript out of range</source>
            <translation>Index außerhalb des gültigen Bereichs</translation>
        </message>
        <message>
            <source>Type mismatch</source>
            <translation>Typen unverträglich</translation>
        </message>
        <message>
            <source>File not found</source>
            <translation>Datei nicht gefunden</translation>
        </message>
        <message>
            <source>Permission denied</source>
            <translation>Zugriff verweigert</translation>
        </message>
        <message>
            <source>Path/File access error</source>
            <translation>Fehler beim Zugriff auf Pfad oder Datei</translation>
        </message>
        <message>
            <source>Object required</source>
            <translation>Objekt erforderlich</translation>
        </message>
        <message>
            <source>Character error</source>
            <translation>Fehler der Figur</translation>
        </message>
        <message>
            <source>Application-defined or object-defined error</source>
            <translation>Anwendungs- oder objektdefinierter Fehler</translation>
        </message>
    </context>
    <context>
        <name>SysTray</name>
        <message>
            <source>Quiet</source>
            <translation>Ruhe</translation>
        </message>
        <message>
            <source>For 30 Minutes</source>
            <translation>Für 30 Minuten</translation>
        </message>
        <message>
            <source>For 1 Hour</source>
            <translation>Für 1 Stunde</translation>
        </message>
        <message>
            <source>For 2 Hours</source>
            <translation>Für 2 Stunden</translation>
        </message>
        <message>
            <source>Until Tomorrow</source>
            <translation>Bis morgen</translation>
        </message>
        <message>
            <source>End Quiet</source>
            <translation>Ruhe beenden</translation>
        </message>
        <message>
            <source>VELK - Outside working hours</source>
            <translation>VELK – außerhalb der Arbeitszeit</translation>
        </message>
        <message>
            <source>VELK - Quiet until %1</source>
            <translation>VELK – still bis %1</translation>
        </message>
        <message>
            <source>VELK - Quiet until midnight</source>
            <translation>VELK – still bis Mitternacht</translation>
        </message>
        <message>
            <source>Disable</source>
            <translation>Deaktivieren</translation>
        </message>
        <message>
            <source>Enable</source>
            <translation>Aktivieren</translation>
        </message>
        <message>
            <source>VELK - Enabled</source>
            <translation>VELK - aktiviert</translation>
        </message>
        <message>
            <source>VELK - Disabled</source>
            <translation>VELK - deaktiviert</translation>
        </message>
        <message>
            <source>VELK Enabled</source>
            <translation>VELK aktiviert</translation>
        </message>
        <message>
            <source>Exercise Now</source>
            <translation>Jetzt üben</translation>
        </message>
        <message>
            <source>Workstation Setup</source>
            <translation>Arbeitsplatz einrichten</translation>
        </message>
        <message>
            <source>Options</source>
            <translation>Optionen</translation>
        </message>
        <message>
            <source>Help</source>
            <translation>Hilfe</translation>
        </message>
        <message>
            <source>About VELK</source>
            <translation>Über VELK</translation>
        </message>
        <message>
            <source>Exit VELK</source>
            <translation>VELK beenden</translation>
        </message>
        <message>
            <source>VELK: this desktop has no notification area (system tray), so VELK runs without its icon until one starts. Reach it from the launcher's actions or the command line: velk --exercises, --setup, --pause, --resume, --options, --about, --quit (velk --help lists them all).</source>
            <translation>VELK: Dieser Desktop hat keinen Infobereich (System-Tray), daher läuft VELK ohne sein Symbol, bis ein Infobereich startet. Erreichbar ist VELK über die Aktionen im Starter oder über die Befehlszeile: velk --exercises, --setup, --pause, --resume, --options, --about, --quit (velk --help zeigt alle).</translation>
        </message>
        <message>
            <source>My Week</source>
            <translation>Meine Woche</translation>
        </message>
    </context>
    <context>
        <name>VelkApplication</name>
        <message>
            <source>The content files were not found in %1. VELK must be started from its installation folder, the folder that holds "data" and "images".</source>
            <translation>Die Inhaltsdateien wurden in %1 nicht gefunden. VELK muss aus seinem Installationsordner gestartet werden, dem Ordner mit „data“ und „images“.</translation>
        </message>
        <message>
            <source>VELK will now close.</source>
            <translation>VELK wird jetzt beendet.</translation>
        </message>
    </context>
    <context>
        <name>frmAbout</name>
        <message>
            <source>About VELK</source>
            <translation>Über VELK</translation>
        </message>
        <message>
            <source>Disclaimer</source>
            <translation>Haftungsausschluss</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
    </context>
    <context>
        <name>frmAgent</name>
        <message>
            <source>Later</source>
            <translation>Später</translation>
        </message>
        <message>
            <source>All right, I&apos;ll be back in a minute.</source>
            <translation>Gut, ich komme in einer Minute wieder.</translation>
        </message>
        <message>
            <source>All right, I&apos;ll be back in %1 minutes.</source>
            <translation>Gut, ich komme in %1 Minuten wieder.</translation>
        </message>
        <message>
            <source>It's time to do your exercises. Click on me for assistance.</source>
            <translation>Es ist Zeit für Ihre Übungen. Klicken Sie auf mich, dann helfe ich Ihnen.</translation>
        </message>
        <message>
            <source>%1, option "%2"</source>
            <translation>%1, Option „%2“</translation>
        </message>
    </context>
    <context>
        <name>frmExercise</name>
        <message>
            <source>Neck</source>
            <translation>Nacken</translation>
        </message>
        <message>
            <source>Upper Back &amp; Arms</source>
            <translation>Oberer Rücken &amp; Arme</translation>
        </message>
        <message>
            <source>Lower Back &amp; Legs</source>
            <translation>Unterer Rücken &amp; Beine</translation>
        </message>
        <message>
            <source>VELK - Exercises</source>
            <translation>VELK - Übungen</translation>
        </message>
        <message>
            <source>No exercises for this body area.</source>
            <translation>Für diesen Körperbereich gibt es keine Übungen.</translation>
        </message>
        <message>
            <source>There are no exercises to show.</source>
            <translation>Es sind keine Übungen vorhanden.</translation>
        </message>
        <message>
            <source>Exercise title</source>
            <translation>Titel der Übung</translation>
        </message>
        <message>
            <source>Exercise figure</source>
            <translation>Abbildung der Übung</translation>
        </message>
        <message>
            <source>Body Area:</source>
            <translation>Körperbereich:</translation>
        </message>
        <message>
            <source>All</source>
            <translation>Alle</translation>
        </message>
        <message>
            <source>Body Area</source>
            <translation>Körperbereich</translation>
        </message>
        <message>
            <source>Body areas</source>
            <translation>Körperbereiche</translation>
        </message>
        <message>
            <source>VELK - Exercise %1 of %2</source>
            <translation>VELK - Übung %1 von %2</translation>
        </message>
        <message>
            <source>%1 exercise</source>
            <translation>Übung: %1</translation>
        </message>
    </context>
    <context>
        <name>frmGettingStarted</name>
        <message>
            <source>VELK - Getting Started</source>
            <translation>VELK - Erste Schritte</translation>
        </message>
        <message>
            <source>Show this screen when VELK starts up</source>
            <translation>Diese Seite beim Start von VELK zeigen</translation>
        </message>
        <message>
            <source>Disclaimer</source>
            <translation>Haftungsausschluss</translation>
        </message>
        <message>
            <source>Step %1 of %2</source>
            <translation>Schritt %1 von %2</translation>
        </message>
    </context>
    <context>
        <name>frmMain</name>
        <message>
            <source>the per-user setting "New User"</source>
            <translation>die persönliche Einstellung „New User“</translation>
        </message>
        <message>
            <source>%1, option "%2"</source>
            <translation>%1, Option „%2“</translation>
        </message>
        <message>
            <source>the reminder interval</source>
            <translation>das Erinnerungsintervall</translation>
        </message>
        <message>
            <source>%1 minutes is out of range</source>
            <translation>%1 Minuten liegen außerhalb des gültigen Bereichs</translation>
        </message>
    </context>
    <context>
        <name>frmOptions</name>
        <message>
            <source>Options</source>
            <translation>Optionen</translation>
        </message>
        <message>
            <source>Reminder Frequency</source>
            <translation>Erinnerungsintervall</translation>
        </message>
        <message>
            <source>Minutes between reminders, from %1 to %2</source>
            <translation>Minuten zwischen den Erinnerungen, von %1 bis %2</translation>
        </message>
        <message>
            <source>Minutes</source>
            <translation>Minuten</translation>
        </message>
        <message>
            <source>Note: 15 minutes is the recommended Reminder Frequency.</source>
            <translation>Hinweis: Empfohlen wird ein Erinnerungsintervall von 15 Minuten.</translation>
        </message>
        <message>
            <source>Recommended Value</source>
            <translation>Empfohlener Wert</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <source>The options could not be saved.</source>
            <translation>Die Optionen konnten nicht gespeichert werden.</translation>
        </message>
        <message>
            <source>Start VELK when I log in</source>
            <translation>VELK bei meiner Anmeldung starten</translation>
        </message>
        <message>
            <source>VELK could not change whether it starts when you log in.</source>
            <translation>VELK konnte nicht ändern, ob es bei Ihrer Anmeldung startet.</translation>
        </message>
    </context>
    <context>
        <name>frmSetup</name>
        <message>
            <source>VELK - Workstation Setup</source>
            <translation>VELK - Arbeitsplatz einrichten</translation>
        </message>
        <message>
            <source>There are no setup steps to show.</source>
            <translation>Es sind keine Schritte zum Einrichten vorhanden.</translation>
        </message>
        <message>
            <source>Step title</source>
            <translation>Titel des Schritts</translation>
        </message>
        <message>
            <source>Step picture</source>
            <translation>Bild des Schritts</translation>
        </message>
        <message>
            <source>Setup %1 of %2</source>
            <translation>Einrichtung %1 von %2</translation>
        </message>
        <message>
            <source>Setup step %1</source>
            <translation>Schritt %1 der Einrichtung</translation>
        </message>
    </context>
    <context>
        <name>History</name>
        <message>
            <source>VELK keeps no history (the option HistoryDays is 0).</source>
            <translation>VELK führt keinen Verlauf (die Option HistoryDays ist 0).</translation>
        </message>
        <message>
            <source>The history is in use by another program, so VELK cannot write to it just now. It keeps what happens and tries again.</source>
            <translation>Der Verlauf wird gerade von einem anderen Programm benutzt, daher kann VELK im Moment nicht hineinschreiben. Es behält, was geschieht, und versucht es wieder.</translation>
        </message>
        <message>
            <source>The history file was damaged. VELK moved it aside, next to %1, and began a new one.</source>
            <translation>Die Verlaufsdatei war beschädigt. VELK hat sie neben %1 beiseitegelegt und eine neue begonnen.</translation>
        </message>
        <message>
            <source>VELK cannot write its history to %1: the file or its folder cannot be written. Reminders go on as usual.</source>
            <translation>VELK kann seinen Verlauf nicht in %1 schreiben: Die Datei oder ihr Ordner ist nicht beschreibbar. Die Erinnerungen gehen wie gewohnt weiter.</translation>
        </message>
        <message>
            <source>The disk that holds the history is full, so VELK cannot add to it. Reminders go on as usual.</source>
            <translation>Der Datenträger mit dem Verlauf ist voll, daher kann VELK nichts hinzufügen. Die Erinnerungen gehen wie gewohnt weiter.</translation>
        </message>
        <message>
            <source>The history %1 was written by a newer VELK. This VELK leaves it as it is and records nothing.</source>
            <translation>Der Verlauf %1 wurde von einem neueren VELK geschrieben. Dieses VELK lässt ihn, wie er ist, und zeichnet nichts auf.</translation>
        </message>
        <message>
            <source>VELK cannot open its history %1. Reminders go on as usual.</source>
            <translation>VELK kann seinen Verlauf %1 nicht öffnen. Die Erinnerungen gehen wie gewohnt weiter.</translation>
        </message>
        <message>
            <source>The history is empty.</source>
            <translation>Der Verlauf ist leer.</translation>
        </message>
        <message>
            <source>The history is cleared.</source>
            <translation>Der Verlauf ist gelöscht.</translation>
        </message>
        <message>
            <source>the standard output</source>
            <translation>die Standardausgabe</translation>
        </message>
        <message>
            <source>%1 exists, and VELK leaves it as it is. Give --force to replace it, or name a new file.</source>
            <translation>%1 ist vorhanden, und VELK lässt die Datei, wie sie ist. Geben Sie --force an, um sie zu ersetzen, oder nennen Sie eine neue Datei.</translation>
        </message>
        <message>
            <source>%1 is %2, not a regular file. VELK writes the history only to a regular file, or to the standard output when the file is -.</source>
            <translation>%1 ist %2, keine reguläre Datei. VELK schreibt den Verlauf nur in eine reguläre Datei, oder auf die Standardausgabe, wenn die Datei - ist.</translation>
        </message>
        <message>
            <source>VELK cannot write %1: %2</source>
            <translation>VELK kann %1 nicht schreiben: %2</translation>
        </message>
        <message>
            <source>VELK cannot delete the damaged copies of %1.</source>
            <translation>VELK kann die beschädigten Kopien von %1 nicht löschen.</translation>
        </message>
        <message>
            <source>The history %1 is damaged, so VELK cannot read it. It is left as it is; the next start of VELK moves it aside and begins a new one.</source>
            <translation>Der Verlauf %1 ist beschädigt, daher kann VELK ihn nicht lesen. Er bleibt, wie er ist; beim nächsten Start legt VELK ihn beiseite und beginnt einen neuen.</translation>
        </message>
    </context>
    <context>
        <name>FileWrite</name>
        <message>
            <source>a symbolic link</source>
            <translation>eine symbolische Verknüpfung</translation>
        </message>
        <message>
            <source>a FIFO</source>
            <translation>eine FIFO</translation>
        </message>
        <message>
            <source>a folder</source>
            <translation>ein Ordner</translation>
        </message>
        <message>
            <source>a device</source>
            <translation>ein Gerät</translation>
        </message>
        <message>
            <source>a socket</source>
            <translation>ein Socket</translation>
        </message>
        <message>
            <source>not a regular file</source>
            <translation>etwas anderes</translation>
        </message>
    </context>
    <context>
        <name>WeekChart</name>
        <message>
            <source>Week chart</source>
            <translation>Wochendiagramm</translation>
        </message>
        <message>
            <source>Reminders shown</source>
            <translation>Erinnerungen gezeigt</translation>
        </message>
        <message>
            <source>Exercises done</source>
            <translation>Übungen gemacht</translation>
        </message>
        <message>
            <source>Minutes away</source>
            <translation>Minuten weg</translation>
        </message>
        <message>
            <source>Waited while busy</source>
            <translation>Aufgeschoben</translation>
        </message>
        <message>
            <source>%1: %2 reminders shown, %3 exercises done, %4 minutes away, %5 reminders waited while you were busy</source>
            <translation>%1: %2 Erinnerungen gezeigt, %3 Übungen gemacht, %4 Minuten weg, %5 Erinnerungen haben gewartet, während Sie beschäftigt waren</translation>
        </message>
        <message>
            <source>d MMM</source>
            <comment>the day and the short month under a day&apos;s bars, in QDate&apos;s format letters</comment>
            <translation>d. MMM</translation>
        </message>
    </context>
    <context>
        <name>frmWeek</name>
        <message>
            <source>VELK - My Week</source>
            <translation>VELK - Meine Woche</translation>
        </message>
        <message>
            <source>Previous week</source>
            <translation>Vorige Woche</translation>
        </message>
        <message>
            <source>Next week</source>
            <translation>Nächste Woche</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Schließen</translation>
        </message>
        <message>
            <source>Export...</source>
            <translation>Exportieren...</translation>
        </message>
        <message>
            <source>Clear History</source>
            <translation>Verlauf löschen</translation>
        </message>
        <message>
            <source>%1 to %2</source>
            <translation>%1 bis %2</translation>
        </message>
        <message>
            <source>This week: %1 reminders shown, %2 exercises done, %3 minutes away from the screen, %4 reminders waited while you were busy.</source>
            <translation>Diese Woche: %1 Erinnerungen gezeigt, %2 Übungen gemacht, %3 Minuten weg vom Bildschirm, %4 Erinnerungen haben gewartet, während Sie beschäftigt waren.</translation>
        </message>
        <message>
            <source>Streak: 1 day with an exercise</source>
            <translation>Serie: 1 Tag mit einer Übung</translation>
        </message>
        <message>
            <source>Streak: %1 days in a row with an exercise</source>
            <translation>Serie: %1 Tage in Folge mit einer Übung</translation>
        </message>
        <message>
            <source>VELK keeps no history: the option HistoryDays is 0.</source>
            <translation>VELK führt keinen Verlauf: Die Option HistoryDays ist 0.</translation>
        </message>
        <message>
            <source>VELK could not export the history to %1.</source>
            <translation>VELK konnte den Verlauf nicht nach %1 exportieren.</translation>
        </message>
        <message>
            <source>Export History</source>
            <translation>Verlauf exportieren</translation>
        </message>
        <message>
            <source>CSV files (*.csv)</source>
            <translation>CSV-Dateien (*.csv)</translation>
        </message>
        <message>
            <source>Clear the whole history of what VELK did? This cannot be undone.</source>
            <translation>Den ganzen Verlauf dessen löschen, was VELK getan hat? Das lässt sich nicht rückgängig machen.</translation>
        </message>
    </context>
    <context>
        <name>WorkingHours</name>
        <message>
            <source>%1; working hours read like &quot;Mon-Fri 09:00-12:30,13:30-17:30; Sat 10:00-12:00&quot;</source>
            <translation>%1; Arbeitszeiten schreiben sich wie „Mon-Fri 09:00-12:30,13:30-17:30; Sat 10:00-12:00“</translation>
        </message>
        <message>
            <source>&quot;%1&quot; is not a day (Mon, Tue, Wed, Thu, Fri, Sat, Sun)</source>
            <translation>„%1“ ist kein Tag (Mon, Tue, Wed, Thu, Fri, Sat, Sun)</translation>
        </message>
        <message>
            <source>&quot;%1&quot; is not a day or days</source>
            <translation>„%1“ ist weder ein Tag noch Tage</translation>
        </message>
        <message>
            <source>&quot;%1&quot; is not a time from 00:00 to 24:00</source>
            <translation>„%1“ ist keine Uhrzeit von 00:00 bis 24:00</translation>
        </message>
        <message>
            <source>&quot;%1&quot; gives days without times</source>
            <translation>„%1“ nennt Tage ohne Uhrzeiten</translation>
        </message>
        <message>
            <source>&quot;%1&quot; is not a time range such as 09:00-17:00</source>
            <translation>„%1“ ist keine Zeitspanne wie 09:00-17:00</translation>
        </message>
        <message>
            <source>&quot;%1&quot; is no time at all</source>
            <translation>„%1“ ist gar keine Zeit</translation>
        </message>
        <message>
            <source>&quot;%1&quot; gives no working time</source>
            <translation>„%1“ nennt keine Arbeitszeit</translation>
        </message>
    </context>
</TS>
