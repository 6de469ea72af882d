/*
 * Holds the kit's translated texts as constant arrays, one per language, and a table that ties
 * each language code to its array. Other code reaches them through rows() and rowCount(), which
 * hand out the table itself rather than a copy. The arrays pair key constants with texts, so the
 * English wording is not repeated here and the English row needs no pairs. The translated arrays
 * list the same seventeen keys in the same order; a key added to one belongs in the others too.
 * The texts are plain literals with characters beyond ASCII, so this file has to stay UTF-8.
 */
#include "appkit/Translations.h"

#include <iterator>

// Written for this kit, in formal address, keeping the English texts' placeholders; product and
// host names are placeholders, so no suffix ever has to be glued onto one.

namespace keldaworks::appkit::translations
{

namespace
{
// clang-format off
const Pair de[] = {
    { keys::productVersionFormat, "{product} {version} ({format}). Klicken Sie, um nach Updates zu suchen" },
    { keys::checkForUpdates, "Nach Updates suchen" },
    { keys::automaticallyOnceADay, "Automatisch, einmal täglich" },
    { keys::githubNote, "Fragt GitHub nach der neuesten Version. An uns wird nichts gesendet." },
    { keys::githubNoteLong,
      "Die Anfrage geht an GitHub; dort sind Ihre IP-Adresse sowie Name und Version dieses Produkts sichtbar. Bei uns kommt nichts an, und die Versionen werden hier auf Ihrem Rechner verglichen." },
    { keys::makerNote, "Fragt {site} nach der neuesten Version." },
    { keys::makerNoteLong,
      "Die Anfrage geht an {site}, die Website des Herstellers; dort sind Ihre IP-Adresse sowie Name und Version dieses Produkts sichtbar. Sonst wird nichts gesendet, und die Versionen werden hier auf Ihrem Rechner verglichen." },
    { keys::likeTheApp, "Gefällt Ihnen die App?" },
    { keys::close, "Schließen" },
    { keys::copyBuildStamp, "Build-Stempel kopieren" },
    { keys::copied, "kopiert" },
    { keys::checkingForUpdates, "Suche nach Updates" },
    { keys::couldNotCheck, "Prüfung fehlgeschlagen (offline?)" },
    { keys::upToDate, "Auf dem neuesten Stand" },
    { keys::updateAvailable, "Update verfügbar: v{version}, herunterladen" },
    { keys::latestRelease, "Neueste Version: v{version}, herunterladen" },
    { keys::download, "Herunterladen" },
};

// The two notes about GitHub say that nothing reaches the maker; the two about {site} must not,
// since there the request goes to the maker's host. The short one leaves the promise out and the
// long one says only that nothing more is sent. Keep that difference when rewording any language.
// The host is filled in as it is, without a case ending, so "до {site}" is followed by "сайту
// виробника", which carries the genitive, and "який" agrees with that noun rather than with the
// host.
const Pair uk[] = {
    { keys::productVersionFormat, "{product} {version} ({format}). Натисніть, щоб перевірити оновлення" },
    { keys::checkForUpdates, "Перевірити оновлення" },
    { keys::automaticallyOnceADay, "Автоматично, раз на день" },
    { keys::githubNote, "Запитує в GitHub найновіший випуск. Нам нічого не надсилається." },
    { keys::githubNoteLong,
      "Запит надходить до GitHub, який бачить вашу IP-адресу, а також назву й версію цього продукту. До нас нічого не потрапляє, а версії порівнюються тут, на вашому комп’ютері." },
    { keys::makerNote, "Запитує в {site} найновіший випуск." },
    { keys::makerNoteLong,
      "Запит надходить до {site}, сайту виробника, який бачить вашу IP-адресу, а також назву й версію цього продукту. Більше нічого не надсилається, а версії порівнюються тут, на вашому комп’ютері." },
    { keys::likeTheApp, "Вам подобається застосунок?" },
    { keys::close, "Закрити" },
    { keys::copyBuildStamp, "Копіювати дані збірки" },
    { keys::copied, "скопійовано" },
    { keys::checkingForUpdates, "Перевірка оновлень" },
    { keys::couldNotCheck, "Не вдалося перевірити (немає з’єднання?)" },
    { keys::upToDate, "Встановлено найновішу версію" },
    { keys::updateAvailable, "Доступне оновлення: v{version}, завантажити" },
    { keys::latestRelease, "Найновіший випуск: v{version}, завантажити" },
    { keys::download, "Завантажити" },
};

// Close to the Ukrainian table, but the prepositions differ, so sentences cannot be carried over
// word by word: the long note has "на {site}" with "сайт производителя" in the accusative, where
// Ukrainian has "до" and the genitive. In the update and release lines the "v" belongs to the
// sentence and not to the placeholder: a version of 1.4.0 reads "v1.4.0", while a value that
// already began with "v" would show the letter twice. This holds for the other languages as well.
const Pair ru[] = {
    { keys::productVersionFormat, "{product} {version} ({format}). Нажмите, чтобы проверить обновления" },
    { keys::checkForUpdates, "Проверить обновления" },
    { keys::automaticallyOnceADay, "Автоматически, раз в день" },
    { keys::githubNote, "Запрашивает у GitHub последний выпуск. Нам ничего не отправляется." },
    { keys::githubNoteLong,
      "Запрос уходит в GitHub, который видит ваш IP-адрес, а также название и версию этого продукта. До нас ничего не доходит, а версии сравниваются здесь, на вашем компьютере." },
    { keys::makerNote, "Запрашивает у {site} последний выпуск." },
    { keys::makerNoteLong,
      "Запрос уходит на {site}, сайт производителя, который видит ваш IP-адрес, а также название и версию этого продукта. Больше ничего не отправляется, а версии сравниваются здесь, на вашем компьютере." },
    { keys::likeTheApp, "Вам нравится приложение?" },
    { keys::close, "Закрыть" },
    { keys::copyBuildStamp, "Копировать данные сборки" },
    { keys::copied, "скопировано" },
    { keys::checkingForUpdates, "Проверка обновлений" },
    { keys::couldNotCheck, "Не удалось проверить (нет соединения?)" },
    { keys::upToDate, "Установлена последняя версия" },
    { keys::updateAvailable, "Доступно обновление: v{version}, скачать" },
    { keys::latestRelease, "Последний выпуск: v{version}, скачать" },
    { keys::download, "Скачать" },
};

// Czech inflects names, and the short GitHub note does so with "na GitHubu". That works only
// because the name is fixed in the sentence; the note for the maker's host has a bare "na {site}",
// as an ending typed after the brace would be glued to whatever host is filled in. In the long
// note "web výrobce" gives "který" a masculine noun to agree with, so replacing "web" by a
// feminine word would change the pronoun too. Commands such as "Zavřít" and "Stáhnout" are
// infinitives, while full sentences address the reader with "vy" forms.
const Pair cs[] = {
    { keys::productVersionFormat, "{product} {version} ({format}). Klikněte pro kontrolu aktualizací" },
    { keys::checkForUpdates, "Zkontrolovat aktualizace" },
    { keys::automaticallyOnceADay, "Automaticky, jednou denně" },
    { keys::githubNote, "Zjišťuje na GitHubu nejnovější vydání. Nám se nic neodesílá." },
    { keys::githubNoteLong,
      "Požadavek jde na GitHub, který vidí vaši IP adresu a název a verzi tohoto produktu. K nám se nic nedostane a verze se porovnávají zde ve vašem počítači." },
    { keys::makerNote, "Zjišťuje na {site} nejnovější vydání." },
    { keys::makerNoteLong,
      "Požadavek jde na {site}, web výrobce, který vidí vaši IP adresu a název a verzi tohoto produktu. Nic dalšího se neodesílá a verze se porovnávají zde ve vašem počítači." },
    { keys::likeTheApp, "Líbí se vám aplikace?" },
    { keys::close, "Zavřít" },
    { keys::copyBuildStamp, "Kopírovat údaje o sestavení" },
    { keys::copied, "zkopírováno" },
    { keys::checkingForUpdates, "Hledají se aktualizace" },
    { keys::couldNotCheck, "Kontrola se nezdařila (offline?)" },
    { keys::upToDate, "Máte nejnovější verzi" },
    { keys::updateAvailable, "K dispozici je aktualizace: v{version}, stáhnout" },
    { keys::latestRelease, "Nejnovější vydání: v{version}, stáhnout" },
    { keys::download, "Stáhnout" },
};

// Addresses the reader as "usted", hence "Haga", "Le", "su" and "Tiene"; a "tú" form in a new text
// would clash with them. Questions need their opening mark where the question itself starts, which
// in the failed-check text is inside the bracket: "(¿sin conexión?)". "Buscar actualizaciones" is
// the command and "Buscando actualizaciones" the state while a check runs; they belong to two keys
// and must not be merged. The host follows a plain "a" with no article, so no contraction to "al"
// is needed.
const Pair es[] = {
    { keys::productVersionFormat, "{product} {version} ({format}). Haga clic para buscar actualizaciones" },
    { keys::checkForUpdates, "Buscar actualizaciones" },
    { keys::automaticallyOnceADay, "Automáticamente, una vez al día" },
    { keys::githubNote, "Consulta a GitHub la última versión. No se nos envía nada." },
    { keys::githubNoteLong,
      "La solicitud va a GitHub, que ve su dirección IP y el nombre y la versión de este producto. No nos llega nada, y las versiones se comparan aquí, en su equipo." },
    { keys::makerNote, "Consulta a {site} la última versión." },
    { keys::makerNoteLong,
      "La solicitud va a {site}, el sitio del fabricante, que ve su dirección IP y el nombre y la versión de este producto. No se envía nada más, y las versiones se comparan aquí, en su equipo." },
    { keys::likeTheApp, "¿Le gusta la aplicación?" },
    { keys::close, "Cerrar" },
    { keys::copyBuildStamp, "Copiar datos de la compilación" },
    { keys::copied, "copiado" },
    { keys::checkingForUpdates, "Buscando actualizaciones" },
    { keys::couldNotCheck, "No se pudo comprobar (¿sin conexión?)" },
    { keys::upToDate, "Tiene la versión más reciente" },
    { keys::updateAvailable, "Actualización disponible: v{version}, descargar" },
    { keys::latestRelease, "Última versión: v{version}, descargar" },
    { keys::download, "Descargar" },
};

// French puts a no-break space before ":", "?" and "!".
const Pair fr[] = {
    { keys::productVersionFormat, "{product} {version} ({format}). Cliquez pour rechercher des mises à jour" },
    { keys::checkForUpdates, "Rechercher des mises à jour" },
    { keys::automaticallyOnceADay, "Automatiquement, une fois par jour" },
    { keys::githubNote, "Demande à GitHub la dernière version. Rien ne nous est envoyé." },
    { keys::githubNoteLong,
      "La requête est adressée à GitHub, qui voit votre adresse IP ainsi que le nom et la version de ce produit. Rien ne nous parvient, et les versions sont comparées ici, sur votre ordinateur." },
    { keys::makerNote, "Demande à {site} la dernière version." },
    { keys::makerNoteLong,
      "La requête est adressée à {site}, le site du fabricant, qui voit votre adresse IP ainsi que le nom et la version de ce produit. Rien d’autre n’est envoyé, et les versions sont comparées ici, sur votre ordinateur." },
    { keys::likeTheApp, "Vous aimez l’application\u00a0?" },
    { keys::close, "Fermer" },
    { keys::copyBuildStamp, "Copier les informations de compilation" },
    { keys::copied, "copié" },
    { keys::checkingForUpdates, "Recherche de mises à jour" },
    { keys::couldNotCheck, "Vérification impossible (hors ligne\u00a0?)" },
    { keys::upToDate, "À jour" },
    { keys::updateAvailable, "Mise à jour disponible\u00a0: v{version}, télécharger" },
    { keys::latestRelease, "Dernière version\u00a0: v{version}, télécharger" },
    { keys::download, "Télécharger" },
};

// Sentences use the formal "Lei" forms ("Le piace", "suo"), and the tooltip avoids an imperative
// with "Fare clic". Short commands such as "Cerca", "Chiudi" and "Scarica" are the brief
// imperatives usual in Italian menus, so they are not slips to be made formal. "l’ultima" and
// "l’app" use the typographic apostrophe, not the ASCII one. The host follows a plain "a", which
// needs no elision whatever letter the host begins with, and "che" has no gender, so it fits any
// noun before it.
const Pair it[] = {
    { keys::productVersionFormat, "{product} {version} ({format}). Fare clic per cercare aggiornamenti" },
    { keys::checkForUpdates, "Cerca aggiornamenti" },
    { keys::automaticallyOnceADay, "Automaticamente, una volta al giorno" },
    { keys::githubNote, "Chiede a GitHub l’ultima versione. A noi non viene inviato nulla." },
    { keys::githubNoteLong,
      "La richiesta va a GitHub, che vede il suo indirizzo IP e il nome e la versione di questo prodotto. A noi non arriva nulla e le versioni vengono confrontate qui, sul suo computer." },
    { keys::makerNote, "Chiede a {site} l’ultima versione." },
    { keys::makerNoteLong,
      "La richiesta va a {site}, il sito del produttore, che vede il suo indirizzo IP e il nome e la versione di questo prodotto. Non viene inviato nient’altro e le versioni vengono confrontate qui, sul suo computer." },
    { keys::likeTheApp, "Le piace l’app?" },
    { keys::close, "Chiudi" },
    { keys::copyBuildStamp, "Copia i dati di compilazione" },
    { keys::copied, "copiato" },
    { keys::checkingForUpdates, "Ricerca di aggiornamenti in corso" },
    { keys::couldNotCheck, "Verifica non riuscita (offline?)" },
    { keys::upToDate, "Versione aggiornata" },
    { keys::updateAvailable, "Aggiornamento disponibile: v{version}, scarica" },
    { keys::latestRelease, "Ultima versione: v{version}, scarica" },
    { keys::download, "Scarica" },
};

// Polish keeps to impersonal forms and "Państwo", the formal way to address a reader.
const Pair pl[] = {
    { keys::productVersionFormat, "{product} {version} ({format}). Kliknij, aby sprawdzić aktualizacje" },
    { keys::checkForUpdates, "Sprawdź aktualizacje" },
    { keys::automaticallyOnceADay, "Automatycznie, raz dziennie" },
    { keys::githubNote, "Pyta serwis GitHub o najnowsze wydanie. Nic nie jest wysyłane do nas." },
    { keys::githubNoteLong,
      "Zapytanie trafia do serwisu GitHub, który widzi adres IP tego komputera oraz nazwę i wersję tego produktu. Do nas nic nie trafia, a wersje są porównywane tutaj, na tym komputerze." },
    { keys::makerNote, "Pyta {site} o najnowsze wydanie." },
    { keys::makerNoteLong,
      "Zapytanie trafia do witryny producenta {site}, która widzi adres IP tego komputera oraz nazwę i wersję tego produktu. Nic więcej nie jest wysyłane, a wersje są porównywane tutaj, na tym komputerze." },
    { keys::likeTheApp, "Czy aplikacja się Państwu podoba?" },
    { keys::close, "Zamknij" },
    { keys::copyBuildStamp, "Kopiuj dane kompilacji" },
    { keys::copied, "skopiowano" },
    { keys::checkingForUpdates, "Sprawdzanie aktualizacji" },
    { keys::couldNotCheck, "Nie udało się sprawdzić (brak połączenia?)" },
    { keys::upToDate, "Wersja jest aktualna" },
    { keys::updateAvailable, "Dostępna aktualizacja: v{version}, pobierz" },
    { keys::latestRelease, "Najnowsze wydanie: v{version}, pobierz" },
    { keys::download, "Pobierz" },
};

// Portuguese in wording that reads right in Portugal and in Brazil alike.
const Pair pt[] = {
    { keys::productVersionFormat, "{product} {version} ({format}). Clique para procurar atualizações" },
    { keys::checkForUpdates, "Procurar atualizações" },
    { keys::automaticallyOnceADay, "Automaticamente, uma vez por dia" },
    { keys::githubNote, "Consulta o GitHub sobre a versão mais recente. Nada é enviado para nós." },
    { keys::githubNoteLong,
      "O pedido vai para o GitHub, que vê o seu endereço IP e o nome e a versão deste produto. Nada chega até nós, e as versões são comparadas aqui, no seu computador." },
    { keys::makerNote, "Consulta {site} sobre a versão mais recente." },
    { keys::makerNoteLong,
      "O pedido vai para {site}, o site do fabricante, que vê o seu endereço IP e o nome e a versão deste produto. Nada mais é enviado, e as versões são comparadas aqui, no seu computador." },
    { keys::likeTheApp, "Gosta do programa?" },
    { keys::close, "Fechar" },
    { keys::copyBuildStamp, "Copiar dados da compilação" },
    { keys::copied, "copiado" },
    { keys::checkingForUpdates, "Procura de atualizações em curso" },
    { keys::couldNotCheck, "Não foi possível verificar (offline?)" },
    { keys::upToDate, "Versão atualizada" },
    { keys::updateAvailable, "Atualização disponível: v{version}, fazer download" },
    { keys::latestRelease, "Versão mais recente: v{version}, fazer download" },
    { keys::download, "Fazer download" },
};

// Here the commands are formal too: "Căutați", "Închideți", "Copiați" and "Descărcați" share the
// plural imperative with the sentences, so a new button text should follow them and not the short
// Italian style. The letters ș and ț carry a comma below; they are different code points from the
// cedilla ş that the Turkish table uses, so text should not be copied between the two. "de la" and
// "la" stand before the host without changing it, and "care" refers back to "site-ul" without any
// agreement.
const Pair ro[] = {
    { keys::productVersionFormat, "{product} {version} ({format}). Faceți clic pentru actualizări" },
    { keys::checkForUpdates, "Căutați actualizări" },
    { keys::automaticallyOnceADay, "Automat, o dată pe zi" },
    { keys::githubNote, "Cere de la GitHub cea mai nouă versiune. Nu ni se trimite nimic." },
    { keys::githubNoteLong,
      "Cererea ajunge la GitHub, care vede adresa dumneavoastră IP, precum și numele și versiunea acestui produs. La noi nu ajunge nimic, iar versiunile sunt comparate aici, pe calculatorul dumneavoastră." },
    { keys::makerNote, "Cere de la {site} cea mai nouă versiune." },
    { keys::makerNoteLong,
      "Cererea ajunge la {site}, site-ul producătorului, care vede adresa dumneavoastră IP, precum și numele și versiunea acestui produs. Nu se trimite nimic altceva, iar versiunile sunt comparate aici, pe calculatorul dumneavoastră." },
    { keys::likeTheApp, "Vă place aplicația?" },
    { keys::close, "Închideți" },
    { keys::copyBuildStamp, "Copiați datele compilării" },
    { keys::copied, "copiat" },
    { keys::checkingForUpdates, "Se caută actualizări" },
    { keys::couldNotCheck, "Verificarea nu a reușit (offline?)" },
    { keys::upToDate, "Versiunea este la zi" },
    { keys::updateAvailable, "Actualizare disponibilă: v{version}, descărcați" },
    { keys::latestRelease, "Cea mai nouă versiune: v{version}, descărcați" },
    { keys::download, "Descărcați" },
};

// Turkish attaches case endings to names; "{site} sitesine" keeps them off the placeholder.
const Pair tr[] = {
    { keys::productVersionFormat, "{product} {version} ({format}). Güncellemeler için tıklayın" },
    { keys::checkForUpdates, "Güncellemeleri denetle" },
    { keys::automaticallyOnceADay, "Otomatik olarak, günde bir kez" },
    { keys::githubNote, "En son sürümü GitHub’a sorar. Bize hiçbir şey gönderilmez." },
    { keys::githubNoteLong,
      "İstek GitHub’a gider; GitHub IP adresinizi ve bu ürünün adını ve sürümünü görür. Bize hiçbir şey ulaşmaz ve sürümler burada, bilgisayarınızda karşılaştırılır." },
    { keys::makerNote, "En son sürümü {site} sitesine sorar." },
    { keys::makerNoteLong,
      "İstek, üreticinin sitesi olan {site} sitesine gider; bu site IP adresinizi ve bu ürünün adını ve sürümünü görür. Başka hiçbir şey gönderilmez ve sürümler burada, bilgisayarınızda karşılaştırılır." },
    { keys::likeTheApp, "Uygulamayı beğendiniz mi?" },
    { keys::close, "Kapat" },
    { keys::copyBuildStamp, "Derleme bilgilerini kopyala" },
    { keys::copied, "kopyalandı" },
    { keys::checkingForUpdates, "Güncellemeler denetleniyor" },
    { keys::couldNotCheck, "Denetlenemedi (çevrimdışı mı?)" },
    { keys::upToDate, "Sürümünüz güncel" },
    { keys::updateAvailable, "Güncelleme mevcut: v{version}, indir" },
    { keys::latestRelease, "En son sürüm: v{version}, indir" },
    { keys::download, "İndir" },
};
// clang-format on

template <int N>
constexpr Row row (const char (&code)[N], const Pair* pairs, int count)
{
    // The array reference lets the compiler deduce N from the literal, and N counts the closing
    // null: "de" has N = 3 and so a length of 2. A plain pointer would not match this parameter,
    // so a code whose length is unknown cannot slip in. The pairs arrive as a pointer, which has
    // lost the array's size; that is why the count is passed beside it, and why English can give
    // nullptr with 0.
    return { code, N - 1, pairs, count };
}

// Every entry names its array twice, and nothing ties the code to it: "ru" with the Ukrainian
// array would still compile, so check the three parts together when adding a row. std::size
// follows an array as it is edited and refuses a mere pointer, so no count has to be kept by hand.
// The arrays must stand above this table, because their sizes have to be known here. The codes
// carry no region, which is why one Portuguese text has to serve both countries.
const Row table[] = {
    row ("en", nullptr, 0),
    row ("de", de, (int) std::size (de)),
    row ("uk", uk, (int) std::size (uk)),
    row ("ru", ru, (int) std::size (ru)),
    row ("cs", cs, (int) std::size (cs)),
    row ("es", es, (int) std::size (es)),
    row ("fr", fr, (int) std::size (fr)),
    row ("it", it, (int) std::size (it)),
    row ("pl", pl, (int) std::size (pl)),
    row ("pt", pt, (int) std::size (pt)),
    row ("ro", ro, (int) std::size (ro)),
    row ("tr", tr, (int) std::size (tr)),
};
} // namespace

// The pointer leads to the first row, English, of a static array that is never freed, so callers
// may keep it but do not own it. No end marker follows the last row: a loop has to stop at
// rowCount(), and within a row at that row's own count.
const Row* rows() noexcept { return table; }
// Taken from the table itself, so a new row is counted without a change here. It is 12 now,
// English included, which makes 0 to 11 the valid indexes into rows().
int rowCount() noexcept { return (int) std::size (table); }

} // namespace keldaworks::appkit::translations
