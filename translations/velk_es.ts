<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
    <context>
        <name>AgentEngine</name>
        <message>
            <source>looked in %1 and in its characters folder</source>
            <translation>se buscó en %1 y en su carpeta characters</translation>
        </message>
        <message>
            <source>no character of this name is loaded</source>
            <translation>no hay ningún personaje cargado con este nombre</translation>
        </message>
    </context>
    <context>
        <name>Autostart</name>
        <message>
            <source>The folder %1 cannot be made.</source>
            <translation>No se puede crear la carpeta %1.</translation>
        </message>
        <message>
            <source>%1 cannot be written: %2.</source>
            <translation>No se puede escribir %1: %2.</translation>
        </message>
        <message>
            <source>%1 cannot be removed: %2.</source>
            <translation>No se puede eliminar %1: %2.</translation>
        </message>
        <message>
            <source>%1 names no program to start.</source>
            <translation>%1 no indica ningún programa que iniciar.</translation>
        </message>
        <message>
            <source>VELK will start when you log in.</source>
            <translation>VELK se iniciará cuando inicie sesión.</translation>
        </message>
        <message>
            <source>VELK will not start when you log in.</source>
            <translation>VELK no se iniciará cuando inicie sesión.</translation>
        </message>
        <message>
            <source>VELK could not set itself to start when you log in.</source>
            <translation>VELK no pudo configurarse para iniciarse cuando inicie sesión.</translation>
        </message>
    </context>
    <context>
        <name>CharacterFile</name>
        <message>
            <source>no character file</source>
            <translation>no hay archivo de personaje</translation>
        </message>
    </context>
    <context>
        <name>CommandLine</name>
        <message>
            <source>open the exercises now (as "Exercise Now")</source>
            <translation>abrir los ejercicios ahora (como «Ejercicios ahora»)</translation>
        </message>
        <message>
            <source>browse the exercises by body area</source>
            <translation>ver los ejercicios por zona del cuerpo</translation>
        </message>
        <message>
            <source>open the workstation setup guide</source>
            <translation>abrir la guía para preparar el puesto de trabajo</translation>
        </message>
        <message>
            <source>pause the reminders</source>
            <translation>pausar los recordatorios</translation>
        </message>
        <message>
            <source>resume the reminders</source>
            <translation>reanudar los recordatorios</translation>
        </message>
        <message>
            <source>open the options</source>
            <translation>abrir las opciones</translation>
        </message>
        <message>
            <source>open the user manual</source>
            <translation>abrir el manual de usuario</translation>
        </message>
        <message>
            <source>show the about box</source>
            <translation>mostrar la ventana «Acerca de VELK»</translation>
        </message>
        <message>
            <source>end the running VELK</source>
            <translation>cerrar el VELK en ejecución</translation>
        </message>
        <message>
            <source>one option at a time, not "%1"</source>
            <translation>una sola opción cada vez, no «%1»</translation>
        </message>
        <message>
            <source>unknown option "%1"</source>
            <translation>opción desconocida «%1»</translation>
        </message>
        <message>
            <source>Usage: %1 [OPTION]
Starts VELK, or hands the option to the VELK that already runs on this desktop.
Without an option, a running VELK opens the exercise browser.

</source>
            <translation>Uso: %1 [OPCIÓN]
Inicia VELK o pasa la opción al VELK que ya se ejecuta en este escritorio.
Sin opción, un VELK en ejecución abre la lista de ejercicios.

</translation>
        </message>
        <message>
            <source>show this text</source>
            <translation>mostrar este texto</translation>
        </message>
        <message>
            <source>show the version</source>
            <translation>mostrar la versión</translation>
        </message>
        <message>
            <source>--autostart takes on or off, not "%1"</source>
            <translation>--autostart admite on u off, no «%1»</translation>
        </message>
        <message>
            <source>start VELK when you log in, or not</source>
            <translation>iniciar VELK al iniciar sesión, o no</translation>
        </message>
        <message>
            <source>show your week (as "My Week")</source>
            <translation>mostrar su semana (como «Mi semana»)</translation>
        </message>
        <message>
            <source>--export-history takes the file to write</source>
            <translation>--export-history necesita el archivo que se va a escribir</translation>
        </message>
        <message>
            <source>write the history of what VELK did as CSV to FILE, a new file (- for the standard output); --force replaces an existing FILE</source>
            <translation>escribir el historial de lo que hizo VELK como CSV en ARCHIVO, un archivo nuevo (- para la salida estándar); --force sustituye un ARCHIVO existente</translation>
        </message>
        <message>
            <source>clear the history of what VELK did</source>
            <translation>borrar el historial de lo que hizo VELK</translation>
        </message>
    </context>
    <context>
        <name>Conversions</name>
        <message>
            <source>"%1" is not a number</source>
            <translation>«%1» no es un número</translation>
        </message>
        <message>
            <source>"%1" is too large</source>
            <translation>«%1» es demasiado grande</translation>
        </message>
        <message>
            <source>"%1" is outside -32768 to 32767</source>
            <translation>«%1» está fuera del intervalo de -32768 a 32767</translation>
        </message>
        <message>
            <source>"%1" is neither True, False nor a number</source>
            <translation>«%1» no es True, ni False, ni un número</translation>
        </message>
    </context>
    <context>
        <name>Disclaimer</name>
        <message>
            <source>The disclaimer file data/disclaimer.dat is missing or cannot be read.</source>
            <translation>El archivo del aviso legal data/disclaimer.dat no existe o no se puede leer.</translation>
        </message>
    </context>
    <context>
        <name>GetData</name>
        <message>
            <source>NO NODE FOUND!</source>
            <translation>¡NO SE ENCONTRÓ NINGÚN NODO!</translation>
        </message>
        <message>
            <source>The options file is missing, so option "%1" was not saved</source>
            <translation>Falta el archivo de opciones, así que la opción «%1» no se guardó</translation>
        </message>
        <message>
            <source>The options file cannot be read (%1), so option "%2" was not saved and the file was left as it was</source>
            <translation>No se puede leer el archivo de opciones (%1), así que la opción «%2» no se guardó y el archivo quedó como estaba</translation>
        </message>
        <message>
            <source>The value of option "%1" holds character U+%2, which an XML file cannot hold; nothing was saved</source>
            <translation>El valor de la opción «%1» contiene el carácter U+%2, que un archivo XML no admite; no se guardó nada</translation>
        </message>
        <message>
            <source>The option has no OptionValue element directly inside it; nothing was saved</source>
            <translation>La opción no contiene directamente ningún elemento OptionValue; no se guardó nada</translation>
        </message>
        <message>
            <source>The options file is read-only, so option "%1" was not saved</source>
            <translation>El archivo de opciones es de solo lectura, así que la opción «%1» no se guardó</translation>
        </message>
        <message>
            <source>Option "%1" could not be saved: the folder %2 cannot be made</source>
            <translation>No se pudo guardar la opción «%1»: no se puede crear la carpeta %2</translation>
        </message>
        <message>
            <source>Option "%1" was not saved: the new text would not read back (%2); the file was left as it was</source>
            <translation>La opción «%1» no se guardó: el texto nuevo no podría volver a leerse (%2); el archivo quedó como estaba</translation>
        </message>
        <message>
            <source>Option "%1" could not be saved: %2; the file was left as it was</source>
            <translation>No se pudo guardar la opción «%1»: %2; el archivo quedó como estaba</translation>
        </message>
        <message>
            <source>the file does not exist</source>
            <translation type="vanished">el archivo no existe</translation>
        </message>
        <message>
            <source>the file is empty</source>
            <translation>el archivo está vacío</translation>
        </message>
        <message>
            <source>not well-formed XML: %1</source>
            <translation>XML mal formado: %1</translation>
        </message>
        <message>
            <source>a file holds at most 32767 items</source>
            <translation>un archivo contiene como máximo 32767 elementos</translation>
        </message>
        <message>
            <source>Category %1 is none of 0, 1, 2 and 3</source>
            <translation>Category %1 no es ninguno de los valores 0, 1, 2 y 3</translation>
        </message>
    </context>
    <context>
        <name>NotePicture</name>
        <message>
            <source>About VELK and the disclaimer</source>
            <translation>Acerca de VELK y aviso legal</translation>
        </message>
    </context>
    <context>
        <name>OptionTable</name>
        <message>
            <source>a reminder interval of %1 minutes is under the shortest VELK accepts, %2 minute</source>
            <translation>un intervalo de recordatorio de %1 minutos es inferior al más corto que admite VELK, %2 minuto</translation>
        </message>
        <message>
            <source>%1 is outside %2 to %3, the values VELK accepts for %4</source>
            <translation>%1 está fuera del intervalo de %2 a %3, los valores que VELK admite para %4</translation>
        </message>
    </context>
    <context>
        <name>PagedViewer</name>
        <message>
            <source>Previous</source>
            <translation>Anterior</translation>
        </message>
        <message>
            <source>Next</source>
            <translation>Siguiente</translation>
        </message>
        <message>
            <source>Finish</source>
            <translation>Finalizar</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Cerrar</translation>
        </message>
    </context>
    <context>
        <name>PagingKeys</name>
        <message>
            <source>Paging keys</source>
            <translation>Teclas para pasar página</translation>
        </message>
        <message>
            <source>Left arrow: previous page. Right arrow: next page. Esc: close.</source>
            <translation>Flecha izquierda: página anterior. Flecha derecha: página siguiente. Esc: cerrar.</translation>
        </message>
    </context>
    <context>
        <name>RuntimeError</name>
        <message>
            <source>Run-time error %1: %2</source>
            <translation>Error en tiempo de ejecución %1: %2</translation>
        </message>
        <message>
            <source> in %1</source>
            <translation> en %1</translation>
        </message>
        <message>
            <source>Invalid procedure call or argument</source>
            <translation>Llamada a procedimiento o argumento no válidos</translation>
        </message>
        <message>
            <source>Overflow</source>
            <translation>Desbordamiento</translation>
        </message>
        <message>
            <source>Subscript out of range</source>
            <translation>Subíndice fuera del intervalo</translation>
        </message>
        <message>
            <source>Type mismatch</source>
            <translation>No coinciden los tipos</translation>
        </message>
        <message>
            <source>File not found</source>
            <translation>No se encontró el archivo</translation>
        </message>
        <message>
            <source>Permission denied</source>
            <translation>Permiso denegado</translation>
        </message>
        <message>
            <source>Path/File access error</source>
            <translation>Error de acceso a la ruta o al archivo</translation>
        </message>
        <message>
            <source>Object required</source>
            <translation>Se requiere un objeto</translation>
        </message>
        <message>
            <source>Character error</source>
            <translation>Error del personaje</translation>
        </message>
        <message>
            <source>Application-defined or object-defined error</source>
            <translation>Error definido por la aplicación o por el objeto</translation>
        </message>
    </context>
    <context>
        <name>SysTray</name>
        <message>
            <source>Quiet</source>
            <translation>Silencio</translation>
        </message>
        <message>
            <source>For 30 Minutes</source>
            <translation>Durante 30 minutos</translation>
        </message>
        <message>
            <source>For 1 Hour</source>
            <translation>Durante 1 hora</translation>
        </message>
        <message>
            <source>For 2 Hours</source>
            <translation>Durante 2 horas</translation>
        </message>
        <message>
            <source>Until Tomorrow</source>
            <translation>Hasta mañana</translation>
        </message>
        <message>
            <source>End Quiet</source>
            <translation>Terminar el silencio</translation>
        </message>
        <message>
            <source>VELK - Outside working hours</source>
            <translation>VELK: fuera del horario de trabajo</translation>
        </message>
        <message>
            <source>VELK - Quiet until %1</source>
            <translation>VELK: en silencio hasta las %1</translation>
        </message>
        <message>
            <source>VELK - Quiet until midnight</source>
            <translation>VELK: en silencio hasta medianoche</translation>
        </message>
        <message>
            <source>Disable</source>
            <translation>Desactivar</translation>
        </message>
        <message>
            <source>Enable</source>
            <translation>Activar</translation>
        </message>
        <message>
            <source>VELK - Enabled</source>
            <translation>VELK - activado</translation>
        </message>
        <message>
            <source>VELK - Disabled</source>
            <translation>VELK - desactivado</translation>
        </message>
        <message>
            <source>VELK Enabled</source>
            <translation>VELK activado</translation>
        </message>
        <message>
            <source>Exercise Now</source>
            <translation>Ejercicios ahora</translation>
        </message>
        <message>
            <source>Workstation Setup</source>
            <translation>Preparar el puesto</translation>
        </message>
        <message>
            <source>Options</source>
            <translation>Opciones</translation>
        </message>
        <message>
            <source>Help</source>
            <translation>Ayuda</translation>
        </message>
        <message>
            <source>About VELK</source>
            <translation>Acerca de VELK</translation>
        </message>
        <message>
            <source>Exit VELK</source>
            <translation>Salir de VELK</translation>
        </message>
        <message>
            <source>VELK: this desktop has no notification area (system tray), so VELK runs without its icon until one starts. Reach it from the launcher's actions or the command line: velk --exercises, --setup, --pause, --resume, --options, --about, --quit (velk --help lists them all).</source>
            <translation>VELK: este escritorio no tiene área de notificación (bandeja del sistema), así que VELK funciona sin su icono hasta que se inicie una. Puede acceder a VELK desde las acciones del lanzador o desde la línea de órdenes: velk --exercises, --setup, --pause, --resume, --options, --about, --quit (velk --help las muestra todas).</translation>
        </message>
        <message>
            <source>My Week</source>
            <translation>Mi semana</translation>
        </message>
    </context>
    <context>
        <name>VelkApplication</name>
        <message>
            <source>The content files were not found in %1. VELK must be started from its installation folder, the folder that holds "data" and "images".</source>
            <translation>No se encontraron los archivos de contenido en %1. VELK debe iniciarse desde su carpeta de instalación, la que contiene «data» e «images».</translation>
        </message>
        <message>
            <source>VELK will now close.</source>
            <translation>VELK se cerrará ahora.</translation>
        </message>
    </context>
    <context>
        <name>frmAbout</name>
        <message>
            <source>About VELK</source>
            <translation>Acerca de VELK</translation>
        </message>
        <message>
            <source>Disclaimer</source>
            <translation>Aviso legal</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>Aceptar</translation>
        </message>
    </context>
    <context>
        <name>frmAgent</name>
        <message>
            <source>Later</source>
            <translation>Más tarde</translation>
        </message>
        <message>
            <source>All right, I&apos;ll be back in a minute.</source>
            <translation>De acuerdo, vuelvo dentro de un minuto.</translation>
        </message>
        <message>
            <source>All right, I&apos;ll be back in %1 minutes.</source>
            <translation>De acuerdo, vuelvo dentro de %1 minutos.</translation>
        </message>
        <message>
            <source>It's time to do your exercises. Click on me for assistance.</source>
            <translation>Es hora de hacer sus ejercicios. Haga clic en mí y le ayudaré.</translation>
        </message>
        <message>
            <source>%1, option "%2"</source>
            <translation>%1, opción «%2»</translation>
        </message>
    </context>
    <context>
        <name>frmExercise</name>
        <message>
            <source>Neck</source>
            <translation>Cuello</translation>
        </message>
        <message>
            <source>Upper Back &amp; Arms</source>
            <translation>Espalda alta y brazos</translation>
        </message>
        <message>
            <source>Lower Back &amp; Legs</source>
            <translation>Espalda baja y piernas</translation>
        </message>
        <message>
            <source>VELK - Exercises</source>
            <translation>VELK - Ejercicios</translation>
        </message>
        <message>
            <source>No exercises for this body area.</source>
            <translation>No hay ejercicios para esta zona del cuerpo.</translation>
        </message>
        <message>
            <source>There are no exercises to show.</source>
            <translation>No hay ejercicios que mostrar.</translation>
        </message>
        <message>
            <source>Exercise title</source>
            <translation>Título del ejercicio</translation>
        </message>
        <message>
            <source>Exercise figure</source>
            <translation>Ilustración del ejercicio</translation>
        </message>
        <message>
            <source>Body Area:</source>
            <translation>Zona del cuerpo:</translation>
        </message>
        <message>
            <source>All</source>
            <translation>Todas</translation>
        </message>
        <message>
            <source>Body Area</source>
            <translation>Zona del cuerpo</translation>
        </message>
        <message>
            <source>Body areas</source>
            <translation>Zonas del cuerpo</translation>
        </message>
        <message>
            <source>VELK - Exercise %1 of %2</source>
            <translation>VELK - Ejercicio %1 de %2</translation>
        </message>
        <message>
            <source>%1 exercise</source>
            <translation>Ejercicio: %1</translation>
        </message>
    </context>
    <context>
        <name>frmGettingStarted</name>
        <message>
            <source>VELK - Getting Started</source>
            <translation>VELK - Primeros pasos</translation>
        </message>
        <message>
            <source>Show this screen when VELK starts up</source>
            <translation>Mostrar esta pantalla al iniciar VELK</translation>
        </message>
        <message>
            <source>Disclaimer</source>
            <translation>Aviso legal</translation>
        </message>
        <message>
            <source>Step %1 of %2</source>
            <translation>Paso %1 de %2</translation>
        </message>
    </context>
    <context>
        <name>frmMain</name>
        <message>
            <source>the per-user setting "New User"</source>
            <translation>el ajuste personal «New User»</translation>
        </message>
        <message>
            <source>%1, option "%2"</source>
            <translation>%1, opción «%2»</translation>
        </message>
        <message>
            <source>the reminder interval</source>
            <translation>el intervalo de recordatorio</translation>
        </message>
        <message>
            <source>%1 minutes is out of range</source>
            <translation>%1 minutos está fuera del intervalo permitido</translation>
        </message>
    </context>
    <context>
        <name>frmOptions</name>
        <message>
            <source>Options</source>
            <translation>Opciones</translation>
        </message>
        <message>
            <source>Reminder Frequency</source>
            <translation>Frecuencia de los recordatorios</translation>
        </message>
        <message>
            <source>Minutes between reminders, from %1 to %2</source>
            <translation>Minutos entre recordatorios, de %1 a %2</translation>
        </message>
        <message>
            <source>Minutes</source>
            <translation>Minutos</translation>
        </message>
        <message>
            <source>Note: 15 minutes is the recommended Reminder Frequency.</source>
            <translation>Nota: se recomienda una frecuencia de 15 minutos.</translation>
        </message>
        <message>
            <source>Recommended Value</source>
            <translation>Valor recomendado</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>Aceptar</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancelar</translation>
        </message>
        <message>
            <source>The options could not be saved.</source>
            <translation>No se pudieron guardar las opciones.</translation>
        </message>
        <message>
            <source>Start VELK when I log in</source>
            <translation>Iniciar VELK al iniciar sesión</translation>
        </message>
        <message>
            <source>VELK could not change whether it starts when you log in.</source>
            <translation>VELK no pudo cambiar si se inicia al iniciar sesión.</translation>
        </message>
    </context>
    <context>
        <name>frmSetup</name>
        <message>
            <source>VELK - Workstation Setup</source>
            <translation>VELK - Preparar el puesto de trabajo</translation>
        </message>
        <message>
            <source>There are no setup steps to show.</source>
            <translation>No hay pasos de preparación que mostrar.</translation>
        </message>
        <message>
            <source>Step title</source>
            <translation>Título del paso</translation>
        </message>
        <message>
            <source>Step picture</source>
            <translation>Imagen del paso</translation>
        </message>
        <message>
            <source>Setup %1 of %2</source>
            <translation>Preparación %1 de %2</translation>
        </message>
        <message>
            <source>Setup step %1</source>
            <translation>Paso de preparación %1</translation>
        </message>
    </context>
    <context>
        <name>History</name>
        <message>
            <source>VELK keeps no history (the option HistoryDays is 0).</source>
            <translation>VELK no guarda historial (la opción HistoryDays es 0).</translation>
        </message>
        <message>
            <source>The history is in use by another program, so VELK cannot write to it just now. It keeps what happens and tries again.</source>
            <translation>Otro programa está usando el historial, así que VELK no puede escribir en él ahora. Guarda lo que ocurre y lo vuelve a intentar.</translation>
        </message>
        <message>
            <source>The history file was damaged. VELK moved it aside, next to %1, and began a new one.</source>
            <translation>El archivo del historial estaba dañado. VELK lo apartó, junto a %1, y empezó uno nuevo.</translation>
        </message>
        <message>
            <source>VELK cannot write its history to %1: the file or its folder cannot be written. Reminders go on as usual.</source>
            <translation>VELK no puede escribir su historial en %1: no se puede escribir en el archivo o en su carpeta. Los recordatorios siguen como siempre.</translation>
        </message>
        <message>
            <source>The disk that holds the history is full, so VELK cannot add to it. Reminders go on as usual.</source>
            <translation>El disco que contiene el historial está lleno, así que VELK no puede añadir nada. Los recordatorios siguen como siempre.</translation>
        </message>
        <message>
            <source>The history %1 was written by a newer VELK. This VELK leaves it as it is and records nothing.</source>
            <translation>El historial %1 lo escribió un VELK más reciente. Este VELK lo deja como está y no registra nada.</translation>
        </message>
        <message>
            <source>VELK cannot open its history %1. Reminders go on as usual.</source>
            <translation>VELK no puede abrir su historial %1. Los recordatorios siguen como siempre.</translation>
        </message>
        <message>
            <source>The history is empty.</source>
            <translation>El historial está vacío.</translation>
        </message>
        <message>
            <source>The history is cleared.</source>
            <translation>El historial se ha borrado.</translation>
        </message>
        <message>
            <source>the standard output</source>
            <translation>la salida estándar</translation>
        </message>
        <message>
            <source>%1 exists, and VELK leaves it as it is. Give --force to replace it, or name a new file.</source>
            <translation>%1 ya existe, y VELK lo deja como está. Añada --force para sustituirlo, o indique un archivo nuevo.</translation>
        </message>
        <message>
            <source>%1 is %2, not a regular file. VELK writes the history only to a regular file, or to the standard output when the file is -.</source>
            <translation>%1 es %2, no un archivo normal. VELK escribe el historial solo en un archivo normal, o en la salida estándar cuando el archivo es -.</translation>
        </message>
        <message>
            <source>VELK cannot write %1: %2</source>
            <translation>VELK no puede escribir %1: %2</translation>
        </message>
        <message>
            <source>VELK cannot delete the damaged copies of %1.</source>
            <translation>VELK no puede borrar las copias dañadas de %1.</translation>
        </message>
        <message>
            <source>The history %1 is damaged, so VELK cannot read it. It is left as it is; the next start of VELK moves it aside and begins a new one.</source>
            <translation>El historial %1 está dañado, así que VELK no puede leerlo. Se deja como está; el próximo inicio de VELK lo aparta y empieza uno nuevo.</translation>
        </message>
    </context>
    <context>
        <name>FileWrite</name>
        <message>
            <source>a symbolic link</source>
            <translation>un enlace simbólico</translation>
        </message>
        <message>
            <source>a FIFO</source>
            <translation>una FIFO</translation>
        </message>
        <message>
            <source>a folder</source>
            <translation>una carpeta</translation>
        </message>
        <message>
            <source>a device</source>
            <translation>un dispositivo</translation>
        </message>
        <message>
            <source>a socket</source>
            <translation>un socket</translation>
        </message>
        <message>
            <source>not a regular file</source>
            <translation>otra cosa</translation>
        </message>
    </context>
    <context>
        <name>WeekChart</name>
        <message>
            <source>Week chart</source>
            <translation>Gráfico de la semana</translation>
        </message>
        <message>
            <source>Reminders shown</source>
            <translation>Recordatorios mostrados</translation>
        </message>
        <message>
            <source>Exercises done</source>
            <translation>Ejercicios hechos</translation>
        </message>
        <message>
            <source>Minutes away</source>
            <translation>Minutos fuera</translation>
        </message>
        <message>
            <source>Waited while busy</source>
            <translation>Esperó mientras estaba ocupado</translation>
        </message>
        <message>
            <source>%1: %2 reminders shown, %3 exercises done, %4 minutes away, %5 reminders waited while you were busy</source>
            <translation>%1: %2 recordatorios mostrados, %3 ejercicios hechos, %4 minutos fuera, %5 recordatorios esperaron mientras estaba ocupado</translation>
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
            <translation>VELK - Mi semana</translation>
        </message>
        <message>
            <source>Previous week</source>
            <translation>Semana anterior</translation>
        </message>
        <message>
            <source>Next week</source>
            <translation>Semana siguiente</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Cerrar</translation>
        </message>
        <message>
            <source>Export...</source>
            <translation>Exportar...</translation>
        </message>
        <message>
            <source>Clear History</source>
            <translation>Borrar historial</translation>
        </message>
        <message>
            <source>%1 to %2</source>
            <translation>del %1 al %2</translation>
        </message>
        <message>
            <source>This week: %1 reminders shown, %2 exercises done, %3 minutes away from the screen, %4 reminders waited while you were busy.</source>
            <translation>Esta semana: %1 recordatorios mostrados, %2 ejercicios hechos, %3 minutos lejos de la pantalla, %4 recordatorios esperaron mientras estaba ocupado.</translation>
        </message>
        <message>
            <source>Streak: 1 day with an exercise</source>
            <translation>Racha: 1 día con un ejercicio</translation>
        </message>
        <message>
            <source>Streak: %1 days in a row with an exercise</source>
            <translation>Racha: %1 días seguidos con un ejercicio</translation>
        </message>
        <message>
            <source>VELK keeps no history: the option HistoryDays is 0.</source>
            <translation>VELK no guarda historial: la opción HistoryDays es 0.</translation>
        </message>
        <message>
            <source>VELK could not export the history to %1.</source>
            <translation>VELK no pudo exportar el historial a %1.</translation>
        </message>
        <message>
            <source>Export History</source>
            <translation>Exportar historial</translation>
        </message>
        <message>
            <source>CSV files (*.csv)</source>
            <translation>Archivos CSV (*.csv)</translation>
        </message>
        <message>
            <source>Clear the whole history of what VELK did? This cannot be undone.</source>
            <translation>¿Borrar todo el historial de lo que hizo VELK? No se puede deshacer.</translation>
        </message>
    </context>
    <context>
        <name>WorkingHours</name>
        <message>
            <source>%1; working hours read like &quot;Mon-Fri 09:00-12:30,13:30-17:30; Sat 10:00-12:00&quot;</source>
            <translation>%1; el horario de trabajo se escribe como «Mon-Fri 09:00-12:30,13:30-17:30; Sat 10:00-12:00»</translation>
        </message>
        <message>
            <source>&quot;%1&quot; is not a day (Mon, Tue, Wed, Thu, Fri, Sat, Sun)</source>
            <translation>«%1» no es un día (Mon, Tue, Wed, Thu, Fri, Sat, Sun)</translation>
        </message>
        <message>
            <source>&quot;%1&quot; is not a day or days</source>
            <translation>«%1» no es ni un día ni varios días</translation>
        </message>
        <message>
            <source>&quot;%1&quot; is not a time from 00:00 to 24:00</source>
            <translation>«%1» no es una hora de 00:00 a 24:00</translation>
        </message>
        <message>
            <source>&quot;%1&quot; gives days without times</source>
            <translation>«%1» da días sin horas</translation>
        </message>
        <message>
            <source>&quot;%1&quot; is not a time range such as 09:00-17:00</source>
            <translation>«%1» no es un intervalo como 09:00-17:00</translation>
        </message>
        <message>
            <source>&quot;%1&quot; is no time at all</source>
            <translation>«%1» no dura nada</translation>
        </message>
        <message>
            <source>&quot;%1&quot; gives no working time</source>
            <translation>«%1» no da ningún horario de trabajo</translation>
        </message>
    </context>
</TS>
