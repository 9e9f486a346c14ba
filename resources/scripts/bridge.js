// Carries clicks from a page to its window: the text goes into theID, and a click on notifier sends it.
"use strict";

function event_handler(text) {
    document.getElementById("theID").value = text;
    document.getElementById("notifier").click();
}

(() => {
    const waiting = [];
    let send = text => waiting.push(text);
    document.getElementById("notifier").addEventListener("click", () => send(document.getElementById("theID").value));
    new QWebChannel(qt.webChannelTransport, channel => {
        send = channel.objects.bridge.notify;
        waiting.forEach(text => send(text));
    });

    const attributes = {click: "data-click", dblclick: "data-double-click", contextmenu: "data-right-click"};
    for (const [type, attribute] of Object.entries(attributes)) {
        document.addEventListener(type, event => {
            const item = event.target.closest(`[${attribute}]`);
            // An element of the class "press" has acted already as the mouse button went down; a click that no
            // press began, from a script or the keyboard, still acts.
            const hasActed = type === "click" && event.detail > 0 && item?.classList.contains("press");
            if (item && !hasActed && !item.closest(".disabled, [disabled]"))
                event_handler(item.getAttribute(attribute));
        });
    }
    document.addEventListener("mousedown", event => {
        const item = event.target.closest(".press[data-click]");
        if (event.button === 0 && item && !item.closest(".disabled, [disabled]"))
            event_handler(item.getAttribute("data-click"));
    });

    // The window's name is all that outlives a page, so it carries the scroll positions to the next one: one for each
    // place that the window names, such as the kinds and the types of a report. A page that does not keep them
    // forgets them all.
    const query = new URLSearchParams(location.search);
    const place = query.get("place") ?? "";
    let places = {};
    try {
        const kept = query.has("keep") && window.name ? JSON.parse(window.name) : {};
        if (kept && typeof kept === "object" && !Array.isArray(kept))
            places = kept;
    } catch (error) {
    }
    if (Array.isArray(places[place]))
        scrollTo(...places[place]);
    const remember = () => {
        places[place] = [scrollX, scrollY];
        window.name = JSON.stringify(places);
    };
    remember();
    addEventListener("scroll", remember);
})();
