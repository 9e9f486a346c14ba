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
            if (item && !item.closest(".disabled, [disabled]"))
                event_handler(item.getAttribute(attribute));
        });
    }

    // The window's name is all that outlives a page, so it carries the scroll position to the next one.
    if (location.search === "?keep" && window.name)
        scrollTo(...JSON.parse(window.name));
    const remember = () => window.name = JSON.stringify([scrollX, scrollY]);
    remember();
    addEventListener("scroll", remember);
})();
