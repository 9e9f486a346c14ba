// Folds the list of recent files, and takes it away when it is cleared.
"use strict";

document.addEventListener("click", event => {
    const block = document.getElementById("lastfilesdiv");
    if (event.target.id === "lastfiles")
        block.classList.toggle("folded");
    else if (event.target.id === "clearfiles")
        block.hidden = true;
});
