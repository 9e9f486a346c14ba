// The ribbon keeps no state: its window sends the looks that changed, by the ids of their elements.
"use strict";

function showLooks(looks) {
    for (const [id, look] of Object.entries(looks)) {
        const element = document.getElementById(id);
        element.classList.toggle("disabled", Boolean(look.disabled));
        element.classList.toggle("checked", Boolean(look.checked));
        element.hidden = Boolean(look.hidden);
        if ("caption" in look)
            (element.querySelector(".caption") ?? element).textContent = look.caption;
        if ("colour" in look)
            element.style.setProperty("--chosen", look.colour);
    }
}
