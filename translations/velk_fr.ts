<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
    <context>
        <name>AgentEngine</name>
        <message>
            <source>looked in %1 and in its characters folder</source>
            <translation>cherché dans %1 et dans son dossier characters</translation>
        </message>
        <message>
            <source>no character of this name is loaded</source>
            <translation>aucun personnage de ce nom n'est chargé</translation>
        </message>
    </context>
    <context>
        <name>Autostart</name>
        <message>
            <source>The folder %1 cannot be made.</source>
            <translation>Impossible de créer le dossier %1.</translation>
        </message>
        <message>
            <source>%1 cannot be written: %2.</source>
            <translation>Impossible d'écrire %1 : %2.</translation>
        </message>
        <message>
            <source>%1 cannot be removed: %2.</source>
            <translation>Impossible de supprimer %1 : %2.</translation>
        </message>
        <message>
            <source>%1 names no program to start.</source>
            <translation>%1 n'indique aucun programme à lancer.</translation>
        </message>
        <message>
            <source>VELK will start when you log in.</source>
            <translation>VELK démarrera à votre connexion.</translation>
        </message>
        <message>
            <source>VELK will not start when you log in.</source>
            <translation>VELK ne démarrera pas à votre connexion.</translation>
        </message>
        <message>
            <source>VELK could not set itself to start when you log in.</source>
            <translation>VELK n'a pas pu se configurer pour démarrer à votre connexion.</translation>
        </message>
    </context>
    <context>
        <name>CharacterFile</name>
        <message>
            <source>no character file</source>
            <translation>aucun fichier de personnage</translation>
        </message>
    </context>
    <context>
        <name>CommandLine</name>
        <message>
            <source>open the exercises now (as "Exercise Now")</source>
            <translation>ouvrir les exercices maintenant (comme « Exercices maintenant »)</translation>
        </message>
        <message>
            <source>browse the exercises by body area</source>
            <translation>parcourir les exercices par zone du corps</translation>
        </message>
        <message>
            <source>open the workstation setup guide</source>
            <translation>ouvrir le guide d'aménagement du poste de travail</translation>
        </message>
        <message>
            <source>pause the reminders</source>
            <translation>suspendre les rappels</translation>
        </message>
        <message>
            <source>resume the reminders</source>
            <translation>reprendre les rappels</translation>
        </message>
        <message>
            <source>open the options</source>
            <translation>ouvrir les options</translation>
        </message>
        <message>
            <source>open the user manual</source>
            <translation>ouvrir le manuel d'utilisation</translation>
        </message>
        <message>
            <source>show the about box</source>
            <translation>afficher la fenêtre « À propos de VELK »</translation>
        </message>
        <message>
            <source>end the running VELK</source>
            <translation>arrêter le VELK en cours</translation>
        </message>
        <message>
            <source>one option at a time, not "%1"</source>
            <translation>une seule option à la fois, pas « %1 »</translation>
        </message>
        <message>
            <source>unknown option "%1"</source>
            <translation>option inconnue « %1 »</translation>
        </message>
        <message>
            <source>Usage: %1 [OPTION]
Starts VELK, or hands the option to the VELK that already runs on this desktop.
Without an option, a running VELK opens the exercise browser.

</source>
            <translation>Utilisation : %1 [OPTION]
Démarre VELK, ou transmet l'option au VELK qui fonctionne déjà sur ce bureau.
Sans option, un VELK déjà lancé ouvre la liste des exercices.

</translation>
        </message>
        <message>
            <source>show this text</source>
            <translation>afficher ce texte</translation>
        </message>
        <message>
            <source>show the version</source>
            <translation>afficher la version</translation>
        </message>
        <message>
            <source>--autostart takes on or off, not "%1"</source>
            <translation>--autostart attend on ou off, pas « %1 »</translation>
        </message>
        <message>
            <source>start VELK when you log in, or not</source>
            <translation>démarrer VELK à la connexion, ou non</translation>
        </message>
        <message>
            <source>show your week (as "My Week")</source>
            <translation>afficher votre semaine (comme « Ma semaine »)</translation>
        </message>
        <message>
            <source>--export-history takes the file to write</source>
            <translation>--export-history attend le fichier à écrire</translation>
        </message>
        <message>
            <source>write the history of what VELK did as CSV to FILE, a new file (- for the standard output); --force replaces an existing FILE</source>
            <translation>écrire l'historique de ce que VELK a fait en CSV dans FICHIER, un nouveau fichier (- pour la sortie standard) ; --force remplace un FICHIER existant</translation>
        </message>
        <message>
            <source>clear the history of what VELK did</source>
            <translation>effacer l'historique de ce que VELK a fait</translation>
        </message>
    </context>
    <context>
        <name>Conversions</name>
        <message>
            <source>"%1" is not a number</source>
            <translation>« %1 » n'est pas un nombre</translation>
        </message>
        <message>
            <source>"%1" is too large</source>
            <translation>« %1 » est trop grand</translation>
        </message>
        <message>
            <source>"%1" is outside -32768 to 32767</source>
            <translation>« %1 » est hors de la plage -32768 à 32767</translation>
        </message>
        <message>
            <source>"%1" is neither True, False nor a number</source>
            <translation>« %1 » n'est ni True, ni False, ni un nombre</translation>
        </message>
    </context>
    <context>
        <name>Disclaimer</name>
        <message>
            <source>The disclaimer file data/disclaimer.dat is missing or cannot be read.</source>
            <translation>Le fichier d'avertissement data/disclaimer.dat est absent ou illisible.</translation>
        </message>
    </context>
    <context>
        <name>GetData</name>
        <message>
            <source>NO NODE FOUND!</source>
            <translation>AUCUN NŒUD TROUVÉ !</translation>
        </message>
        <message>
            <source>The options file is missing, so option "%1" was not saved</source>
            <translation>Le fichier des options est absent : l'option « %1 » n'a pas été enregistrée</translation>
        </message>
        <message>
            <source>The options file cannot be read (%1), so option "%2" was not saved and the file was left as it was</source>
            <translation>Le fichier des options est illisible (%1) : l'option « %2 » n'a pas été enregistrée et le fichier est resté tel quel</translation>
        </message>
        <message>
            <source>The value of option "%1" holds character U+%2, which an XML file cannot hold; nothing was saved</source>
            <translation>La valeur de l'option « %1 » contient le caractère U+%2, qu'un fichier XML ne peut pas contenir ; rien n'a été enregistré</translation>
        </message>
        <message>
            <source>The option has no OptionValue element directly inside it; nothing was saved</source>
            <translation>L'option ne contient pas directement d'élément OptionValue ; rien n'a été enregistré</translation>
        </message>
        <message>
            <source>The options file is read-only, so option "%1" was not saved</source>
            <translation>Le fichier des options est en lecture seule : l'option « %1 » n'a pas été enregistrée</translation>
        </message>
        <message>
            <source>Option "%1" could not be saved: the folder %2 cannot be made</source>
            <translation>L'option « %1 » n'a pas pu être enregistrée : impossible de créer le dossier %2</translation>
        </message>
        <message>
            <source>Option "%1" was not saved: the new text would not read back (%2); the file was left as it was</source>
            <translation>L'option « %1 » n'a pas été enregistrée : le nouveau texte ne pourrait pas être relu (%2) ; le fichier est resté tel quel</translation>
        </message>
        <message>
            <source>Option "%1" could not be saved: %2; the file was left as it was</source>
            <translation>L'option « %1 » n'a pas pu être enregistrée : %2 ; le fichier est resté tel quel</translation>
        </message>
        <message>
            <source>the file does not exist</source>
            <translation type="vanished">le fichier n'existe pas</translation>
        </message>
        <message>
            <source>the file is empty</source>
            <translation>le fichier est vide</translation>
        </message>
        <message>
            <source>not well-formed XML: %1</source>
            <translation>XML mal formé : %1</translation>
        </message>
        <message>
            <source>a file holds at most 32767 items</source>
            <translation>un fichier contient au plus 32767 éléments</translation>
        </message>
        <message>
            <source>Category %1 is none of 0, 1, 2 and 3</source>
            <translation>Category %1 n'est aucune des valeurs 0, 1, 2 et 3</translation>
        </message>
    </context>
    <context>
        <name>NotePicture</name>
        <message>
            <source>About VELK and the disclaimer</source>
            <translation>À propos de VELK et avertissement</translation>
        </message>
    </context>
    <context>
        <name>OptionTable</name>
        <message>
            <source>a reminder interval of %1 minutes is under the shortest VELK accepts, %2 minute</source>
            <translation>un intervalle de rappel de %1 minutes est inférieur au plus court qu'accepte VELK, %2 minute</translation>
        </message>
        <message>
            <source>%1 is outside %2 to %3, the values VELK accepts for %4</source>
            <translation>%1 est hors de la plage de %2 à %3, les valeurs qu'accepte VELK pour %4</translation>
        </message>
    </context>
    <context>
        <name>PagedViewer</name>
        <message>
            <source>Previous</source>
            <translation>Précédent</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Suivant</translation>
        </message>
        <message>
            <source>Finish</source>
            <translation>Terminer</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Fermer</translation>
        </message>
    </context>
    <context>
        <name>PagingKeys</name>
        <message>
            <source>Paging keys</source>
            <translation>Touches de navigation</translation>
        </message>
        <message>
            <source>Left arrow: previous page. Right arrow: next page. Esc: close.</source>
            <translation>Flèche gauche : page précédente. Flèche droite : page suivante. Échap : fermer.</translation>
        </message>
    </context>
    <context>
        <name>RuntimeError</name>
        <message>
            <source>Run-time error %1: %2</source>
            <translation>Erreur d'exécution %1 : %2</translation>
        </message>
        <message>
            <source> in %1</source>
            <translation> dans %1</translation>
        </message>
        <message>
            <source>Invalid procedure call or argument</source>
            <translation>Appel de procédure ou argument incorrect</translation>
        </message>
        <message>
            <source>Overflow</source>
            <translation>Dépassement de capacité</translation>
        </message>
        <message>
            <source>Subscript out of range</source>
            <translation>L'indice n'appartient pas à la plage</translation>
        </message>
        <message>
            <source>Type mismatch</source>
            <translation>Type incompatible</translation>
        </message>
        <message>
            <source>File not found</source>
            <translation>Fichier introuvable</translation>
        </message>
        <message>
            <source>Permission denied</source>
            <translation>Permission refusée</translation>
        </message>
        <message>
            <source>Path/File access error</source>
            <translation>Erreur d'accès au chemin ou au fichier</translation>
        </message>
        <message>
            <source>Object required</source>
            <translation>Objet requis</translation>
        </message>
        <message>
            <source>Character error</source>
            <translation>Erreur du personnage</translation>
        </message>
        <message>
            <source>Application-defined or object-defined error</source>
            <translation>Erreur définie par l'application ou par l'objet</translation>
        </message>
    </context>
    <context>
        <name>SysTray</name>
        <message>
            <source>Quiet</source>
            <translation>Silence</translation>
        </message>
        <message>
            <source>For 30 Minutes</source>
            <translation>Pendant 30 minutes</translation>
        </message>
        <message>
            <source>For 1 Hour</source>
            <translation>Pendant 1 heure</translation>
        </message>
        <message>
            <source>For 2 Hours</source>
            <translation>Pendant 2 heures</translation>
        </message>
        <message>
            <source>Until Tomorrow</source>
            <translation>Jusqu’à demain</translation>
        </message>
        <message>
            <source>End Quiet</source>
            <translation>Fin du silence</translation>
        </message>
        <message>
            <source>VELK - Outside working hours</source>
            <translation>VELK – en dehors des heures de travail</translation>
        </message>
        <message>
            <source>VELK - Quiet until %1</source>
            <translation>VELK – en silence jusqu’à %1</translation>
        </message>
        <message>
            <source>VELK - Quiet until midnight</source>
            <translation>VELK – en silence jusqu’à minuit</translation>
        </message>
        <message>
            <source>Disable</source>
            <translation>Désactiver</translation>
        </message>
        <message>
            <source>Enable</source>
            <translation>Activer</translation>
        </message>
        <message>
            <source>VELK - Enabled</source>
            <translation>VELK - activé</translation>
        </message>
        <message>
            <source>VELK - Disabled</source>
            <translation>VELK - désactivé</translation>
        </message>
        <message>
            <source>VELK Enabled</source>
            <translation>VELK activé</translation>
        </message>
        <message>
            <source>Exercise Now</source>
            <translation>Exercices maintenant</translation>
        </message>
        <message>
            <source>Workstation Setup</source>
            <translation>Aménager le poste</translation>
        </message>
        <message>
            <source>Options</source>
            <translation>Options</translation>
        </message>
        <message>
            <source>Help</source>
            <translation>Aide</translation>
        </message>
        <message>
            <source>About VELK</source>
            <translation>À propos de VELK</translation>
        </message>
        <message>
            <source>Exit VELK</source>
            <translation>Quitter VELK</translation>
        </message>
        <message>
            <source>VELK: this desktop has no notification area (system tray), so VELK runs without its icon until one starts. Reach it from the launcher's actions or the command line: velk --exercises, --setup, --pause, --resume, --options, --about, --quit (velk --help lists them all).</source>
            <translation>VELK : ce bureau n'a pas de zone de notification (barre d'état système) ; VELK fonctionne donc sans son icône jusqu'à ce qu'une zone de notification démarre. Vous pouvez l'atteindre par les actions du lanceur ou en ligne de commande : velk --exercises, --setup, --pause, --resume, --options, --about, --quit (velk --help les liste toutes).</translation>
        </message>
        <message>
            <source>My Week</source>
            <translation>Ma semaine</translation>
        </message>
    </context>
    <context>
        <name>VelkApplication</name>
        <message>
            <source>The content files were not found in %1. VELK must be started from its installation folder, the folder that holds "data" and "images".</source>
            <translation>Les fichiers de contenu sont introuvables dans %1. VELK doit être lancé depuis son dossier d'installation, celui qui contient « data » et « images ».</translation>
        </message>
        <message>
            <source>VELK will now close.</source>
            <translation>VELK va maintenant se fermer.</translation>
        </message>
    </context>
    <context>
        <name>frmAbout</name>
        <message>
            <source>About VELK</source>
            <translation>À propos de VELK</translation>
        </message>
        <message>
            <source>Disclaimer</source>
            <translation>Avertissement</translation>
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
            <translation>Plus tard</translation>
        </message>
        <message>
            <source>All right, I&apos;ll be back in a minute.</source>
            <translation>D’accord, je reviens dans une minute.</translation>
        </message>
        <message>
            <source>All right, I&apos;ll be back in %1 minutes.</source>
            <translation>D’accord, je reviens dans %1 minutes.</translation>
        </message>
        <message>
            <source>It's time to do your exercises. Click on me for assistance.</source>
            <translation>C'est l'heure de vos exercices. Cliquez sur moi pour que je vous aide.</translation>
        </message>
        <message>
            <source>%1, option "%2"</source>
            <translation>%1, option « %2 »</translation>
        </message>
    </context>
    <context>
        <name>frmExercise</name>
        <message>
            <source>Neck</source>
            <translation>Nuque</translation>
        </message>
        <message>
            <source>Upper Back &amp; Arms</source>
            <translation>Haut du dos et bras</translation>
        </message>
        <message>
            <source>Lower Back &amp; Legs</source>
            <translation>Bas du dos et jambes</translation>
        </message>
        <message>
            <source>VELK - Exercises</source>
            <translation>VELK - Exercices</translation>
        </message>
        <message>
            <source>No exercises for this body area.</source>
            <translation>Aucun exercice pour cette zone du corps.</translation>
        </message>
        <message>
            <source>There are no exercises to show.</source>
            <translation>Il n'y a aucun exercice à afficher.</translation>
        </message>
        <message>
            <source>Exercise title</source>
            <translation>Titre de l'exercice</translation>
        </message>
        <message>
            <source>Exercise figure</source>
            <translation>Illustration de l'exercice</translation>
        </message>
        <message>
            <source>Body Area:</source>
            <translation>Zone du corps :</translation>
        </message>
        <message>
            <source>All</source>
            <translation>Toutes</translation>
        </message>
        <message>
            <source>Body Area</source>
            <translation>Zone du corps</translation>
        </message>
        <message>
            <source>Body areas</source>
            <translation>Zones du corps</translation>
        </message>
        <message>
            <source>VELK - Exercise %1 of %2</source>
            <translation>VELK - Exercice %1 sur %2</translation>
        </message>
        <message>
            <source>%1 exercise</source>
            <translation>Exercice : %1</translation>
        </message>
    </context>
    <context>
        <name>frmGettingStarted</name>
        <message>
            <source>VELK - Getting Started</source>
            <translation>VELK - Premiers pas</translation>
        </message>
        <message>
            <source>Show this screen when VELK starts up</source>
            <translation>Afficher cet écran au démarrage de VELK</translation>
        </message>
        <message>
            <source>Disclaimer</source>
            <translation>Avertissement</translation>
        </message>
        <message>
            <source>Step %1 of %2</source>
            <translation>Étape %1 sur %2</translation>
        </message>
    </context>
    <context>
        <name>frmMain</name>
        <message>
            <source>the per-user setting "New User"</source>
            <translation>le réglage personnel « New User »</translation>
        </message>
        <message>
            <source>%1, option "%2"</source>
            <translation>%1, option « %2 »</translation>
        </message>
        <message>
            <source>the reminder interval</source>
            <translation>l'intervalle des rappels</translation>
        </message>
        <message>
            <source>%1 minutes is out of range</source>
            <translation>%1 minutes est hors de la plage autorisée</translation>
        </message>
    </context>
    <context>
        <name>frmOptions</name>
        <message>
            <source>Options</source>
            <translation>Options</translation>
        </message>
        <message>
            <source>Reminder Frequency</source>
            <translation>Fréquence des rappels</translation>
        </message>
        <message>
            <source>Minutes between reminders, from %1 to %2</source>
            <translation>Minutes entre deux rappels, de %1 à %2</translation>
        </message>
        <message>
            <source>Minutes</source>
            <translation>Minutes</translation>
        </message>
        <message>
            <source>Note: 15 minutes is the recommended Reminder Frequency.</source>
            <translation>Remarque : la valeur recommandée est de 15 minutes.</translation>
        </message>
        <message>
            <source>Recommended Value</source>
            <translation>Valeur recommandée</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <source>The options could not be saved.</source>
            <translation>Les options n'ont pas pu être enregistrées.</translation>
        </message>
        <message>
            <source>Start VELK when I log in</source>
            <translation>Démarrer VELK à ma connexion</translation>
        </message>
        <message>
            <source>VELK could not change whether it starts when you log in.</source>
            <translation>VELK n'a pas pu modifier son démarrage à votre connexion.</translation>
        </message>
    </context>
    <context>
        <name>frmSetup</name>
        <message>
            <source>VELK - Workstation Setup</source>
            <translation>VELK - Aménager le poste de travail</translation>
        </message>
        <message>
            <source>There are no setup steps to show.</source>
            <translation>Il n'y a aucune étape d'aménagement à afficher.</translation>
        </message>
        <message>
            <source>Step title</source>
            <translation>Titre de l'étape</translation>
        </message>
        <message>
            <source>Step picture</source>
            <translation>Image de l'étape</translation>
        </message>
        <message>
            <source>Setup %1 of %2</source>
            <translation>Aménagement %1 sur %2</translation>
        </message>
        <message>
            <source>Setup step %1</source>
            <translation>Étape d'aménagement %1</translation>
        </message>
    </context>
    <context>
        <name>History</name>
        <message>
            <source>VELK keeps no history (the option HistoryDays is 0).</source>
            <translation>VELK ne tient pas d'historique (l'option HistoryDays vaut 0).</translation>
        </message>
        <message>
            <source>The history is in use by another program, so VELK cannot write to it just now. It keeps what happens and tries again.</source>
            <translation>L'historique est utilisé par un autre programme : VELK ne peut pas y écrire pour l'instant. Il garde ce qui se passe et réessaie.</translation>
        </message>
        <message>
            <source>The history file was damaged. VELK moved it aside, next to %1, and began a new one.</source>
            <translation>Le fichier d'historique était endommagé. VELK l'a mis de côté, à côté de %1, et en a commencé un nouveau.</translation>
        </message>
        <message>
            <source>VELK cannot write its history to %1: the file or its folder cannot be written. Reminders go on as usual.</source>
            <translation>VELK ne peut pas écrire son historique dans %1 : le fichier ou son dossier n'est pas accessible en écriture. Les rappels continuent comme d'habitude.</translation>
        </message>
        <message>
            <source>The disk that holds the history is full, so VELK cannot add to it. Reminders go on as usual.</source>
            <translation>Le disque qui contient l'historique est plein : VELK ne peut rien y ajouter. Les rappels continuent comme d'habitude.</translation>
        </message>
        <message>
            <source>The history %1 was written by a newer VELK. This VELK leaves it as it is and records nothing.</source>
            <translation>L'historique %1 a été écrit par un VELK plus récent. Ce VELK le laisse tel quel et n'enregistre rien.</translation>
        </message>
        <message>
            <source>VELK cannot open its history %1. Reminders go on as usual.</source>
            <translation>VELK ne peut pas ouvrir son historique %1. Les rappels continuent comme d'habitude.</translation>
        </message>
        <message>
            <source>The history is empty.</source>
            <translation>L'historique est vide.</translation>
        </message>
        <message>
            <source>The history is cleared.</source>
            <translation>L'historique est effacé.</translation>
        </message>
        <message>
            <source>the standard output</source>
            <translation>la sortie standard</translation>
        </message>
        <message>
            <source>%1 exists, and VELK leaves it as it is. Give --force to replace it, or name a new file.</source>
            <translation>%1 existe, et VELK le laisse tel quel. Ajoutez --force pour le remplacer, ou nommez un nouveau fichier.</translation>
        </message>
        <message>
            <source>%1 is %2, not a regular file. VELK writes the history only to a regular file, or to the standard output when the file is -.</source>
            <translation>%1 est %2, pas un fichier ordinaire. VELK n'écrit l'historique que dans un fichier ordinaire, ou sur la sortie standard quand le fichier est -.</translation>
        </message>
        <message>
            <source>VELK cannot write %1: %2</source>
            <translation>VELK ne peut pas écrire %1 : %2</translation>
        </message>
        <message>
            <source>VELK cannot delete the damaged copies of %1.</source>
            <translation>VELK ne peut pas supprimer les copies endommagées de %1.</translation>
        </message>
        <message>
            <source>The history %1 is damaged, so VELK cannot read it. It is left as it is; the next start of VELK moves it aside and begins a new one.</source>
            <translation>L'historique %1 est endommagé, VELK ne peut donc pas le lire. Il reste tel quel ; au prochain démarrage, VELK le met de côté et en commence un nouveau.</translation>
        </message>
    </context>
    <context>
        <name>FileWrite</name>
        <message>
            <source>a symbolic link</source>
            <translation>un lien symbolique</translation>
        </message>
        <message>
            <source>a FIFO</source>
            <translation>une FIFO</translation>
        </message>
        <message>
            <source>a folder</source>
            <translation>un dossier</translation>
        </message>
        <message>
            <source>a device</source>
            <translation>un périphérique</translation>
        </message>
        <message>
            <source>a socket</source>
            <translation>un socket</translation>
        </message>
        <message>
            <source>not a regular file</source>
            <translation>autre chose</translation>
        </message>
    </context>
    <context>
        <name>WeekChart</name>
        <message>
            <source>Week chart</source>
            <translation>Graphique de la semaine</translation>
        </message>
        <message>
            <source>Reminders shown</source>
            <translation>Rappels affichés</translation>
        </message>
        <message>
            <source>Exercises done</source>
            <translation>Exercices faits</translation>
        </message>
        <message>
            <source>Minutes away</source>
            <translation>Minutes d'absence</translation>
        </message>
        <message>
            <source>Waited while busy</source>
            <translation>Attendu pendant l'occupation</translation>
        </message>
        <message>
            <source>%1: %2 reminders shown, %3 exercises done, %4 minutes away, %5 reminders waited while you were busy</source>
            <translation>%1 : %2 rappels affichés, %3 exercices faits, %4 minutes d'absence, %5 rappels ont attendu pendant que vous étiez occupé</translation>
        </message>
        <message>
            <source>d MMM</source>
            <comment>the day and the short month under a day&apos;s bars, in QDate&apos;s format letters</comment>
            <translation>d MMM</translation>
        </message>
    </context>
    <context>
        <name>frmWeek</name>
        <message>
            <source>VELK - My Week</source>
            <translation>VELK - Ma semaine</translation>
        </message>
        <message>
            <source>Previous week</source>
            <translation>Semaine précédente</translation>
        </message>
        <message>
            <source>Next week</source>
            <translation>Semaine suivante</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Fermer</translation>
        </message>
        <message>
            <source>Export...</source>
            <translation>Exporter...</translation>
        </message>
        <message>
            <source>Clear History</source>
            <translation>Effacer l'historique</translation>
        </message>
        <message>
            <source>%1 to %2</source>
            <translation>du %1 au %2</translation>
        </message>
        <message>
            <source>This week: %1 reminders shown, %2 exercises done, %3 minutes away from the screen, %4 reminders waited while you were busy.</source>
            <translation>Cette semaine : %1 rappels affichés, %2 exercices faits, %3 minutes loin de l'écran, %4 rappels ont attendu pendant que vous étiez occupé.</translation>
        </message>
        <message>
            <source>Streak: 1 day with an exercise</source>
            <translation>Série : 1 jour avec un exercice</translation>
        </message>
        <message>
            <source>Streak: %1 days in a row with an exercise</source>
            <translation>Série : %1 jours d'affilée avec un exercice</translation>
        </message>
        <message>
            <source>VELK keeps no history: the option HistoryDays is 0.</source>
            <translation>VELK ne tient pas d'historique : l'option HistoryDays vaut 0.</translation>
        </message>
        <message>
            <source>VELK could not export the history to %1.</source>
            <translation>VELK n'a pas pu exporter l'historique vers %1.</translation>
        </message>
        <message>
            <source>Export History</source>
            <translation>Exporter l'historique</translation>
        </message>
        <message>
            <source>CSV files (*.csv)</source>
            <translation>Fichiers CSV (*.csv)</translation>
        </message>
        <message>
            <source>Clear the whole history of what VELK did? This cannot be undone.</source>
            <translation>Effacer tout l'historique de ce que VELK a fait ? Cela ne peut pas être annulé.</translation>
        </message>
    </context>
    <context>
        <name>WorkingHours</name>
        <message>
            <source>%1; working hours read like &quot;Mon-Fri 09:00-12:30,13:30-17:30; Sat 10:00-12:00&quot;</source>
            <translation>%1 ; les heures de travail s’écrivent comme « Mon-Fri 09:00-12:30,13:30-17:30; Sat 10:00-12:00 »</translation>
        </message>
        <message>
            <source>&quot;%1&quot; is not a day (Mon, Tue, Wed, Thu, Fri, Sat, Sun)</source>
            <translation>« %1 » n’est pas un jour (Mon, Tue, Wed, Thu, Fri, Sat, Sun)</translation>
        </message>
        <message>
            <source>&quot;%1&quot; is not a day or days</source>
            <translation>« %1 » n’est ni un jour ni des jours</translation>
        </message>
        <message>
            <source>&quot;%1&quot; is not a time from 00:00 to 24:00</source>
            <translation>« %1 » n’est pas une heure de 00:00 à 24:00</translation>
        </message>
        <message>
            <source>&quot;%1&quot; gives days without times</source>
            <translation>« %1 » donne des jours sans heures</translation>
        </message>
        <message>
            <source>&quot;%1&quot; is not a time range such as 09:00-17:00</source>
            <translation>« %1 » n’est pas une plage horaire comme 09:00-17:00</translation>
        </message>
        <message>
            <source>&quot;%1&quot; is no time at all</source>
            <translation>« %1 » ne dure aucun temps</translation>
        </message>
        <message>
            <source>&quot;%1&quot; gives no working time</source>
            <translation>« %1 » ne donne aucune heure de travail</translation>
        </message>
    </context>
</TS>
