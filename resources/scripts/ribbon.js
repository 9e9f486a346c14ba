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
    // A list shows its checked choice, and is disabled when all its choices are.
    for (const list of document.querySelectorAll(".list select")) {
        const options = [...list.options];
        list.disabled = options.every(option => option.classList.contains("disabled"));
        list.parentElement.classList.toggle("disabled", list.disabled);
        list.value = options.find(option => option.classList.contains("checked"))?.value ?? list.value;
    }
}

// A choice in a list sends its own id; the list shows it once its command has run.
document.addEventListener("change", event => {
    if (event.target.matches(".list select"))
        event_handler(event.target.value);
});
