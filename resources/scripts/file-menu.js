// Folds the list of recent files, and takes it away when it is cleared. The logo under the items shows only where
// they leave it room.
"use strict";

const logoRoom = 78;

function fitLogo() {
    const area = document.getElementById("bglogodiv");
    if (area)
        document.getElementById("logodiv").classList.toggle("hidden", area.clientHeight < logoRoom);
}

document.addEventListener("click", event => {
    const block = document.getElementById("lastfilesdiv");
    if (event.target.id === "lastfiles")
        block.classList.toggle("folded");
    else if (event.target.id === "clearfiles")
        block.hidden = true;
    fitLogo();
});
document.addEventListener("DOMContentLoaded", fitLogo);
window.addEventListener("resize", fitLogo);
